#pragma once
// A toast that closes itself dismissTime seconds after it opens (or after its last restart).
#include "platform/scene/Calls.h"
#include "ui/OverlayToast.hpp"

class TimedToast : public OverlayToast {
 public:
  float dismissTime = 1.5f;

  void Open() override;
  void Reset() override;
  void ReadFields(const plat::FieldReader& r) override;

 protected:
  TimedToast() = default;

 private:
  void ScheduleClose();
  plat::CallHandle _closeCall;
};
