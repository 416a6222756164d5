#include "economy/CountedObject.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/Tweens.h"
#include "services/cloudprefs/CloudPlayerPrefs.hpp"
#include "services/cloudprefs/CloudPlayerPrefsSettings.hpp"
#include "services/cloudprefs/SyncValueInt_UseServer.hpp"

namespace {
const plat::ListenerKey kCloudSyncKey("CountedObject.CloudSync");
}

CountedObject::~CountedObject() {
  // Assets outlive scenes, but not always the registry of synced values (tests, a cleared asset set).
  if (_value) _value->onSync.Unsubscribe(plat::Owner::Asset(this), kCloudSyncKey);
  StopEasing();
}

int CountedObject::ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

float CountedObject::GetWeight(AboveOrBelow aboveOrBelow, float amount, float bonus, float penalty) {
  const float current = static_cast<float>(Amount());
  if (aboveOrBelow == AboveOrBelow::Above) return amount < current ? bonus : penalty;
  return current < amount ? bonus : penalty;
}

void CountedObject::UpdateStoredAmount(int amount) {
  if (_isPersistent) {
    if (_cloudSync) {
      if (!_cloudSyncStarted) InitializeCloud();
      Trace("UpdateStoredAmount Cloud: ", amount);
      _value->SetInt(amount);
    } else {
      Trace("UpdateStoredAmount Local: ", amount);
      plat::PlayerPrefs::SetInt(GetId(), amount);
    }
  }
  Trace("UpdateStoredAmount: ", amount);
  _currentAmount = amount;
  OnChange.Raise(*this);
  OnEaseChange.Raise(*this);
}

void CountedObject::SetAmount(int value) {
  CheckSetup();
  if (value == _currentAmount) return;
  Trace("Setting Amount to : ", value);
  UpdateStoredAmount(value);
  EaseTo(value);
  OnChange.Raise(*this);
}

int CountedObject::Amount() {
  CheckSetup();
  return _currentAmount;
}

bool CountedObject::Add(int amount) {
  SetAmount(ClampToInt(static_cast<std::int64_t>(Amount()) + amount));
  return true;
}

bool CountedObject::Remove(int amount) {
  SetAmount(ClampToInt(static_cast<std::int64_t>(Amount()) - amount));
  return true;
}

void CountedObject::Setup() {
  // Marked first: the change events raised below reach listeners that read Amount.
  _isSetup = true;
  UpdateValues();
}

std::string CountedObject::GetId() const { return SAVE_PREFIX + saveId; }

float CountedObject::GetAnimationTime(std::int64_t changeAmount) const {
  return easeBasedOnChangeAmount ? std::fabs(easeSpeed * static_cast<float>(changeAmount)) : easeSpeed;
}

void CountedObject::CheckSetup() {
  if (_isSetup) return;
  _isSetup = true;
  Setup();
}

void CountedObject::InitializeCloud() {
  if (!_cloudSync || _cloudSyncStarted) return;
  // Marked first, so that reads made while preparing do not start a second preparation.
  _cloudSyncStarted = true;
  const std::string id = GetId();
  // The typed store gives the default for a key that already holds text, so after the move below
  // this finds nothing. (An integer entry of -1 reads as none too; amounts are not negative.)
  const int localAmount = plat::PlayerPrefs::GetInt(id, -1);
  Trace("InitializeCloud: ", localAmount);

  _value = std::make_shared<Quillfen::CloudPlayerPrefs::SyncValueInt_UseServer>();
  _value->id = id;
  _value->onSync.Subscribe(plat::Owner::Asset(this), kCloudSyncKey, [this] { CloudSync(); });
  using Quillfen::CloudPlayerPrefs::CloudPlayerPrefs;
  if (auto* system = CloudPlayerPrefs::native())
    if (auto* settings = system->GetGlobalSettings()) settings->AddValue(_value);

  if (localAmount != -1) {
    plat::PlayerPrefs::DeleteKey(id);
    plat::PlayerPrefs::SetString(id, std::to_string(localAmount));
    _value->SetInt(localAmount);
  }
}

void CountedObject::CloudSync() {
  if (debug) plat::Log::Info("Cloud was synced");
  UpdateValues();
}

void CountedObject::UpdateValues() {
  if (!_isPersistent) {
    _easeAmount = _currentAmount;
    return;
  }
  const int before = _currentAmount;
  Trace("UpdateValues is before: ", before);
  const int stored = GetStoredAmount();
  _currentAmount = stored;
  if (stored != before) {
    // A count-up toward the old amount would otherwise end on a number that is no longer true.
    StopEasing();
    _easeAmount = stored;
  } else if (!IsEasing()) {
    _easeAmount = stored;  // a running count-up already ends on this amount
  }
  Trace("UpdateValues is after: ", stored);
  if (stored != before) {
    OnChange.Raise(*this);
    OnEaseChange.Raise(*this);
  }
}

int CountedObject::GetStoredAmount() {
  if (_cloudSync) {
    // Normally prepared in the first scene; a read before that prepares it here, with the same result.
    if (!_cloudSyncStarted) InitializeCloud();
    const int amount = _value->Int();
    Trace("GetStored Cloud: ", amount);
    return amount;
  }
  const int amount = plat::PlayerPrefs::GetInt(GetId(), 0);
  Trace("GetStored: ", amount);
  return amount;
}

bool CountedObject::IsEasing() const { return !_currentTween.IsEmpty() && plat::Tweens::IsActive(_currentTween); }

void CountedObject::EaseTo(int value) {
  if (value == _easeAmount) {
    // The display already shows the new amount; a count-up still heading for an older one must not
    // carry it away again.
    StopEasing();
    OnEaseChange.Raise(*this);
    return;
  }
  if (easeSpeed > 0 && plat::TweenEngine::HasCurrent()) {
    if (IsEasing()) {
      // Continue from the displayed value to the new amount within the time that was left.
      const float remaining =
          std::max(0.0f, plat::Tweens::Duration(_currentTween) - plat::Tweens::Elapsed(_currentTween));
      plat::Tweens::Retarget(_currentTween, value, remaining);
      return;
    }
    // Gains of two or more count up; a gain of one and every loss (a purchase) show at once.
    if (std::llabs(static_cast<long long>(value)) > static_cast<long long>(_easeAmount) + 1) {
      easeTweenValue = _easeAmount;
      // The count-up belongs to the asset (a plain tween key), so it survives scene loads. Real
      // time: a hitch or a frozen game does not hold the display back.
      _currentTween = plat::Tweens::Int(
                          plat::TweenTarget(this), [this] { return _easeAmount; },
                          [this](int v) {
                            _easeAmount = v;
                            if (v != easeTweenValue) OnEaseChange.Raise(*this);
                            easeTweenValue = v;
                          },
                          value, GetAnimationTime(static_cast<std::int64_t>(value) - _easeAmount))
                          .Ease(plat::Ease::OutQuad)
                          .RealTime()
                          .OnComplete([this] { _currentTween.Reset(); });
      if (!_currentTween.IsEmpty()) return;
    }
  }
  _easeAmount = value;
  OnEaseChange.Raise(*this);
}

void CountedObject::StopEasing() {
  if (_currentTween.IsEmpty()) return;
  plat::Tweens::Kill(_currentTween);
  _currentTween.Reset();
}

void CountedObject::Trace(const char* prefix, long long number) const {
  if (debug) plat::Log::Info(prefix + std::to_string(number));
}

void CountedObject::ReadFields(const plat::FieldReader& r) {
  r.Read("saveId", saveId);
  r.Read("_cloudSync", _cloudSync);
  r.Read("_isPersistent", _isPersistent);
  r.Read("easeSpeed", easeSpeed);
  r.Read("easeType", easeType);
  r.Read("easeBasedOnChangeAmount", easeBasedOnChangeAmount);
  r.Read("name", name);
  r.Read("debug", debug);
  // Two objects without an id would share one store key and overwrite each other.
  if (saveId.empty()) r.Error("saveId", "must not be empty");
}

void CountedObject::OnUnloaded() {
  if (_value) _value->onSync.Unsubscribe(plat::Owner::Asset(this), kCloudSyncKey);
}
