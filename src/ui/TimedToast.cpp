/*
 * Keeps a single pending close call per toast: opening and resetting both cancel the old call and
 * start a full dismissTime wait before the base class handles the show.
 */
#include "ui/TimedToast.hpp"

#include "platform/scene/Assets.h"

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

void TimedToast::ReadFields(const plat::FieldReader& r) {
  OverlayToast::ReadFields(r);
  r.Read("dismissTime", dismissTime);
}
