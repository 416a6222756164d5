#pragma once
// The end screen's restart button. Without a new best the next run is prepared at once; after a new
// best the celebration is stopped first and the restart follows 2.8 s later. One click per screen:
// the button disables itself, so a second click neither restarts nor reloads twice.
#include "platform/core/Handle.h"
#include "platform/scene/Calls.h"
#include "ui/UIButton.hpp"

class EndGameScreen;
class PeakStat;

namespace plat {
class FieldReader;
}

class ButtonRestart : public UIButton {
 public:
  static constexpr float kRestartAfterBestSeconds = 2.8f;

  PeakStat* score = nullptr;
  plat::Ref<EndGameScreen> endGameScreen;

  // The button's fields, score {"asset"}; endGameScreen {"ref"}.
  void ReadFields(const plat::FieldReader& r) override;

  void ClickAction() override;
  bool IsDefaultForKeys() const override { return true; }
  // The run's screens go, then the scene reloads (the interstitial ask joins here with the ads).
  void Restart();

 private:
  plat::CallHandle _delayedRestart;
};
