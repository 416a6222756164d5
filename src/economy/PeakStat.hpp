#pragma once
// A stat that also keeps its best value (the score and the best score). Its amount is the current
// run's and starts at 0 in every process; the best is stored under "p_" + "s_" + saveId. A
// "session" is one run: it begins with the best so far, and WasPeakReached tells whether this run
// set a new best.
#include <string>

#include "economy/Stat.hpp"

class PeakStat : public Stat {
 public:
  static constexpr const char* PEAK_SAVE_ID_PREFIX = "p_";

  plat::Event<int> OnPeakChanged;
  plat::Event<int> OnEasePeakChanged;

  PeakStat() = default;

  // Replaces the stat set-up: reads the best, not the amount.
  void Setup() override;
  void StartNewSession();
  bool WasPeakReached() const { return _peakChangedThisSession; }
  int GetPeak();
  void UpdatePeak(int newPeak);
  std::string GetPeakSaveId() const;
  void ResetPeak();
  int GetSessionStartPeak() const { return _sessionPeak; }

 private:
  void OnAmountChanged(CountedObject& changed);
  void OnEaseAmountChanged(CountedObject& changed);

  int _currentPeak = 0;
  int _sessionPeak = 0;
  bool _peakChangedThisSession = false;
};
