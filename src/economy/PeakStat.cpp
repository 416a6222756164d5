/*
 * Tracks a stored best by listening to the stat's own change events. Setup loads the best and
 * subscribes; plain changes go through UpdatePeak, which saves a higher value, while eased changes
 * are measured against the best the session began with.
 */
#include "economy/PeakStat.hpp"

#include "platform/prefs/PlayerPrefs.h"

void PeakStat::Setup() {
  _isSetup = true;
  _currentPeak = _sessionPeak = plat::PlayerPrefs::GetInt(GetPeakSaveId(), 0);
  _peakChangedThisSession = false;
  OnChange.SubscribeOnce(plat::Owner::Asset(this), plat::ListenerKey::Of(&PeakStat::OnAmountChanged),
                         [this](CountedObject& c) { OnAmountChanged(c); });
  OnEaseChange.SubscribeOnce(plat::Owner::Asset(this), plat::ListenerKey::Of(&PeakStat::OnEaseAmountChanged),
                             [this](CountedObject& c) { OnEaseAmountChanged(c); });
}

void PeakStat::StartNewSession() {
  CheckSetup();
  _sessionPeak = plat::PlayerPrefs::GetInt(GetPeakSaveId(), 0);
  _peakChangedThisSession = false;
}

int PeakStat::GetPeak() {
  CheckSetup();
  return _currentPeak;
}

void PeakStat::UpdatePeak(int newPeak) {
  // Equal values stop here too, so matching the best neither saves nor counts as a new one.
  if (_currentPeak >= newPeak) return;
  plat::PlayerPrefs::SetInt(GetPeakSaveId(), newPeak);
  _currentPeak = newPeak;
  _peakChangedThisSession = true;
  OnPeakChanged.Raise(_currentPeak);
}

std::string PeakStat::GetPeakSaveId() const { return PEAK_SAVE_ID_PREFIX + GetId(); }

void PeakStat::ResetPeak() {
  plat::PlayerPrefs::DeleteKey(GetPeakSaveId());
  _peakChangedThisSession = false;
  _currentPeak = _sessionPeak = 0;
}

void PeakStat::OnAmountChanged(CountedObject&) { UpdatePeak(Amount()); }

void PeakStat::OnEaseAmountChanged(CountedObject&) {
  // Compares with the session's starting best because UpdatePeak lifts _currentPeak to the amount.
  // With a starting best of 50 and an amount of 60, eased changes raise 60.
  if (Amount() > _sessionPeak) OnEasePeakChanged.Raise(Amount());
}
