#pragma once
// The tween facility of one engine. The engine calls Update in the tween phase (8) and Clear at
// shutdown. The newest living facility is the current one (Tweens:: builds on it).
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenTarget.h"
#include "platform/tween/TweenValue.h"

namespace plat {

struct FrameTime;
class Engine;

namespace tween_detail {
struct Record;
struct Access;
}  // namespace tween_detail

class TweenEngine {
 public:
  // Bound to the engine being constructed, if any: its clock, its seed and its exception policy.
  TweenEngine();
  // Stand-alone: times come from `clock` (or, when null, from the last Update); shakes draw from
  // a generator seeded with `seed`.
  explicit TweenEngine(const FrameTime* clock, std::uint64_t seed = 0);
  ~TweenEngine();
  TweenEngine(const TweenEngine&) = delete;
  TweenEngine& operator=(const TweenEngine&) = delete;

  static TweenEngine& Current();  // throws std::logic_error when none exists
  static bool HasCurrent();

  // Phase 8: every running tween in creation order. Tweens created meanwhile wait for the next one.
  void Update(const FrameTime& t);
  // Kills everything without callbacks.
  void Clear();
  // Where "now" is read when a tween is created or controlled (null: the bound engine's frame time,
  // else the clock of the last Update).
  void SetClock(const FrameTime* clock);

  // --- Control (handles of other facilities, stale handles and tweens inside a sequence are
  // refused: false, 0) ---------------------------------------------------------------------------
  bool Kill(TweenHandle h);      // no callbacks
  bool Complete(TweenHandle h);  // final state, OnComplete once
  // Tweens of exactly that target (a sequence counts when it or any tween in it has the target).
  int KillTweens(const TweenTarget& target, bool complete = false);
  bool IsActive(TweenHandle h) const;
  bool IsPlaying(TweenHandle h) const;
  float Elapsed(TweenHandle h) const;   // seconds since the delay ended, loops included
  float Duration(TweenHandle h) const;  // loops included; infinity when endless; 0 when stale
  // Jumps to `t` seconds after the delay (applying that state now) and plays or pauses there.
  bool Goto(TweenHandle h, float t, bool play = false);
  bool Play(TweenHandle h);
  bool Pause(TweenHandle h);
  // New start = the current value, new end and duration, elapsed back to 0 (no delay again).
  // Plain value tweens only (not punch, shake or sequences). The end is absolute.
  bool Retarget(TweenHandle h, TweenValue newEnd, float newDuration);

  std::size_t ActiveCount() const;  // top-level tweens alive

 private:
  friend struct tween_detail::Access;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat
