#pragma once
// Internal to the tween facility: the state of one tween or sequence. Game code uses the builders
// and handles instead.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/HermiteCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenTarget.h"

namespace plat {

class HasColor;
class HasRect;

namespace tween_detail {

using V4 = std::array<float, 4>;

// The property a value, punch or shake tween drives.
enum class Prop : std::uint8_t {
  None,
  Position,  // world
  PositionX,
  PositionY,
  LocalPosition,
  LocalX,
  LocalY,
  LocalEuler,
  LocalScale,
  AnchorPos,
  AnchorX,
  AnchorY,
  Size,
  Color,
  Alpha,
  Float,
  Int,
};

enum class Kind : std::uint8_t { Value, Punch, Shake, Sequence };

struct Record;

struct SequenceItem {
  enum class Kind : std::uint8_t { Tween, Callback, Interval };
  Kind kind = Kind::Tween;
  double at = 0;  // start in the sequence's timeline (a tween's own delay comes on top)
  std::unique_ptr<Record> tween;
  std::function<void()> callback;
};

struct Record {
  TweenHandle handle;
  std::uint64_t order = 0;   // creation order
  Record* parent = nullptr;  // the sequence it was appended to
  Kind kind = Kind::Value;
  Prop prop = Prop::None;
  int dims = 0;

  TweenTarget target;
  // Valid while `target` is alive (it names the same object) or, for a plain key, while the
  // caller keeps it alive.
  HasColor* color = nullptr;
  HasRect* rect = nullptr;
  std::function<float()> getFloat;
  std::function<void(float)> setFloat;
  std::function<int()> getInt;
  std::function<void(int)> setInt;

  V4 to{};     // the end as given (a delta when relative); punch vector
  V4 start{};  // captured at the first evaluation after the delay
  V4 end{};
  V4 last{};  // blendable: the value this tween applied last
  int vibrato = 10;
  float elasticity = 1;
  std::vector<V4> shakeOffsets;  // the shake's targets o_0 .. o_{n-1} (the last one is 0)

  float delay = 0;
  float duration = 0;
  int loops = 1;  // < 0: endless
  LoopType loopType = LoopType::Restart;
  plat::Ease ease = plat::Ease::Unset;
  std::shared_ptr<const HermiteCurve> curve;
  bool relative = false;
  bool blendable = false;
  bool realTime = false;

  bool captured = false;
  bool startFired = false;
  bool completed = false;
  bool dead = false;
  bool paused = false;
  bool busy = false;             // being evaluated: control calls on it are deferred or refused
  bool pendingComplete = false;  // Complete asked while busy
  std::uint32_t epoch = 0;       // bumped by Retarget and Goto, so a running evaluation stops

  double anchor = 0;    // clock value at which the tween's position was 0
  double pausedAt = 0;  // position while paused

  std::function<void()> onStart;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;

  // Sequence.
  std::vector<SequenceItem> items;
  double seqDuration = 0;
  double lastStart = 0;  // where the last appended item starts (Join puts the next one there)
  int curLoop = 0;
  double curEff = 0;     // effective time reached in the current loop
  bool seqFresh = true;  // nothing evaluated since the (re)start: items at time 0 are still ahead
  // This tween's own target and every nested tween's, for lifetime and KillTweens.
  std::vector<TweenTarget> targets;
};

}  // namespace tween_detail
}  // namespace plat
