#pragma once
// Internal to the tween facility: what the builders need from a TweenEngine.
#include <functional>

#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenRecord.h"
#include "platform/tween/TweenTarget.h"

namespace plat {

class TweenEngine;
class Pcg32;

namespace tween_detail {

struct Access {
  // Registers a new top-level tween, created now (its clock starts at the current frame's time).
  static Record* Create(TweenEngine& e, Kind kind, Prop prop, int dims, TweenTarget target);
  static Record* FindTop(TweenEngine& e, TweenHandle h);
  static Pcg32& Rng(TweenEngine& e);
  static void SetRealTime(TweenEngine& e, Record& r, bool on);
  // Sequences: refused once the sequence has started, and for tweens that are stale or started.
  static bool Append(TweenEngine& e, TweenHandle seq, TweenHandle child, bool join);
  static bool AppendInterval(TweenEngine& e, TweenHandle seq, float seconds);
  static bool AppendCallback(TweenEngine& e, TweenHandle seq, std::function<void()> fn);
};

}  // namespace tween_detail
}  // namespace plat
