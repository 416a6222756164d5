#include "ui/TimedToast.hpp"

void TimedToast::ScheduleClose() {
  plat::CancelCall(_closeCall);
  // Interface timers run on real time, like the show/hide animations.
  _closeCall = plat::Invoke(
      plat::Owner(this), dismissTime, [this] { Close(); }, plat::TimeBase::Real);
}

void TimedToast::Open() {
  ScheduleClose();
  OverlayToast::Open();
}

void TimedToast::Reset() {
  ScheduleClose();
  OverlayToast::Reset();
  ResetAnimation();
}
