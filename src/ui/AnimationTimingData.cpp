/*
 * Supplies a duration, fixed or drawn, and replaces negative authored times by 0 once the fields
 * are read.
 */
#include "ui/AnimationTimingData.hpp"

#include "platform/core/Random.h"

float AnimationTimingData::time() const {
  if (_randomTime) return plat::EngineRandom().Range(_randomTimeRange.x, _randomTimeRange.y);
  return _time;
}

void AnimationTimingData::ReadFields(const plat::FieldReader& r) {
  r.Read("_time", _time);
  r.Read("_randomTime", _randomTime);
  r.Read("_randomTimeRange", _randomTimeRange);
  r.Read("delay", delay);
  if (_time < 0) {
    r.Error("_time", "must not be negative; 0 is used");
    _time = 0;
  }
  if (delay < 0) {
    r.Error("delay", "must not be negative; 0 is used");
    delay = 0;
  }
  // One report covers both ends, but only a negative one changes: (-1, 0.5) becomes (0, 0.5).
  if (_randomTimeRange.x < 0 || _randomTimeRange.y < 0) {
    r.Error("_randomTimeRange", "must not be negative; 0 is used");
    if (_randomTimeRange.x < 0) _randomTimeRange.x = 0;
    if (_randomTimeRange.y < 0) _randomTimeRange.y = 0;
  }
}
