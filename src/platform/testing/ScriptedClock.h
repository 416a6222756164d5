#pragma once
// A real-time clock a test drives: it answers its scripted readings in turn, then moves on by
// `stepAfter` at each further reading (0: it keeps the last one), and Set/Advance move it by hand.
// Hitches, stalls and steady frames of any length are all a script of this.
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/core/Time.h"

namespace plat::testkit {

class ScriptedClock final : public IClockSource {
 public:
  explicit ScriptedClock(std::vector<double> readings = {}, double stepAfter = 0)
      : readings_(std::move(readings)), stepAfter_(stepAfter) {}

  double Now() override {
    if (next_ < readings_.size()) return now_ = readings_[next_++];
    return now_ += stepAfter_;
  }
  void Set(double now) { now_ = now; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  std::vector<double> readings_;
  std::size_t next_ = 0;
  double stepAfter_;
  double now_ = 0;
};

}  // namespace plat::testkit
