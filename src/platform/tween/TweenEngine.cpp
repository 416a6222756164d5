/*
 * Advances tweens and sequences over time, writes their values into scene objects, rects, colors
 * or plain setters, and fires their callbacks. Builders create records through Access; each Update
 * turns the clock into a time past the delay and passes it through RunTop to Evaluate, which
 * captures the start state on first use, applies a value and finishes the tween at its end.
 * Sequences own their children and evaluate them in timeline order. Handles reach records through
 * generation-checked slots, so a dead tween's handle resolves to nothing. Records are marked dead
 * first and freed once no guarded public call is running, because callbacks may call back into the
 * facility.
 */
#include "platform/tween/TweenEngine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/HasColor.h"
#include "platform/render/HasRect.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/tween/TweenAccess.h"
#include "platform/tween/TweenRecord.h"

namespace plat {

using namespace tween_detail;

namespace {

// Same tolerance as delayed calls and waits, so a tween and a call due at the same time agree.
constexpr double kEps = 1e-6;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.14159265358979323846;

// Living facilities, oldest first, so the back is the current one. A function-local static is
// built on first use, which makes it usable from constructors that run during static
// initialization.
std::vector<TweenEngine*>& Living() {
  static std::vector<TweenEngine*> living;
  return living;
}

// Serials start at 1 and are stamped into handles, so a handle made by one facility is refused by
// another even when slot and generation match.
std::uint32_t NextSerial() {
  static std::uint32_t serial = 0;
  return ++serial;
}

float RoundHalfAway(float x) { return std::round(x); }  // std::round: halves away from zero

// Full play time without the delay: 0.5 s with 3 loops gives 1.5, and a loop count of 0 counts as
// 1. The zero-length test comes first, so an endless tween of no length totals 0 instead of
// infinity. ValueAt and CompleteNow rely on this, since both divide by the loop length.
double Total(const Record& r) {
  const double d = r.kind == Kind::Sequence ? r.seqDuration : r.duration;
  if (d <= 0) return 0;
  if (r.loops < 0) return kInf;
  return d * std::max(1, r.loops);
}

double LoopLength(const Record& r) { return r.kind == Kind::Sequence ? r.seqDuration : r.duration; }

// Loops count from 0, so a yoyo runs loop 0 forward, loop 1 backward, loop 2 forward.
bool BackwardLoop(const Record& r, long long loop) { return r.loopType == LoopType::Yoyo && (loop % 2) == 1; }

// One lost target is enough to fail the whole record. An empty list counts as alive, which lets
// tweens and sequences without a target run.
bool TargetsAlive(const Record& r) {
  for (const TweenTarget& t : r.targets)
    if (!t.IsAlive()) return false;
  return true;
}

// How an evaluation may behave: `regular` is the tween phase itself (the only place OnStart fires),
// `callbacks` gates every callback, `allowComplete` lets a tween reaching its end count as done.
struct Ctx {
  bool regular = true;
  bool callbacks = true;
  bool allowComplete = true;
};

}  // namespace

struct TweenEngine::Impl {
  // The generation goes up each time the slot is handed out, so a handle from an earlier use no
  // longer matches.
  struct Slot {
    Record* rec = nullptr;
    std::uint32_t generation = 0;
  };

  std::uint32_t serial = NextSerial();
  Engine* engine = nullptr;          // the engine that owns this facility, if any
  const FrameTime* clock = nullptr;  // explicit clock
  FrameTime last{};                  // the last Update's clock
  Pcg32 rng;
  std::uint64_t nextOrder = 0;
  // An entry can be null after Append moves its record into a sequence, so loops over this list
  // test for null. Growing the vector moves the pointers, not the records, so a Record* stays
  // valid.
  std::vector<std::unique_ptr<Record>> order;      // top-level tweens, creation order
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is never used
  std::vector<std::uint32_t> freeSlots;
  int depth = 0;  // public calls in progress: records are released only when it returns to 0
  bool needsCompact = false;

  // --- Clock and bookkeeping ------------------------------------------------------------------

  const FrameTime& Now() const {
    // An explicit clock wins over the bound engine, and the last Update's time is the fallback
    // when there is neither.
    if (clock) return *clock;
    if (engine) return engine->time();
    return last;
  }
  double NowOf(bool real) const { return real ? Now().realTimeSinceStart : Now().gameTime; }
  // Seconds since the anchor, delay included. With anchor 10 and now 12.5 the position is 2.5; a
  // delay of 1 then leaves 1.5 s of actual tweening. While paused the stored position stands
  // still.
  double Position(const Record& r) const { return r.paused ? r.pausedAt : NowOf(r.realTime) - r.anchor; }
  // Inverse of Position. It moves the anchor instead of storing a time, so a running tween needs
  // no per-frame bookkeeping. The paused flag must already have its new value, because it decides
  // which field is written.
  void SetPosition(Record& r, double pos) {
    if (r.paused)
      r.pausedAt = pos;
    else
      r.anchor = NowOf(r.realTime) - pos;
  }

  TweenHandle Alloc(Record* r) {
    std::uint32_t index;
    if (!freeSlots.empty()) {
      index = freeSlots.back();
      freeSlots.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots.size());
      slots.push_back({});
    }
    Slot& s = slots[index];
    s.rec = r;
    s.generation += 1;
    return TweenHandle(serial, index, s.generation);
  }

  // Also releases the handles of nested tweens. The slot must still point at this record,
  // otherwise a second release could put the same slot on the free list twice and two tweens would
  // share it.
  void ReleaseHandles(Record& r) {
    if (!r.handle.IsEmpty()) {
      Slot& s = slots[r.handle.slot_];
      if (s.rec == &r) {
        s.rec = nullptr;
        // A slot whose generation would wrap is retired, so a stale handle never names a newcomer.
        if (s.generation < std::numeric_limits<std::uint32_t>::max() - 1) freeSlots.push_back(r.handle.slot_);
      }
    }
    for (SequenceItem& it : r.items)
      if (it.tween) ReleaseHandles(*it.tween);
  }

  // Dead from now on: handles go stale at once, memory goes when no public call is running.
  void Retire(Record& r) {
    if (r.dead) return;
    MarkDead(r);
    ReleaseHandles(r);
    needsCompact = true;
  }
  static void MarkDead(Record& r) {
    r.dead = true;
    for (SequenceItem& it : r.items)
      if (it.tween) MarkDead(*it.tween);
  }

  // The serial is checked before the slot index is used, since an index from another facility
  // means nothing here.
  Record* Find(TweenHandle h) const {
    if (h.IsEmpty() || h.engine_ != serial || h.slot_ >= slots.size()) return nullptr;
    const Slot& s = slots[h.slot_];
    if (s.generation != h.generation_ || !s.rec || s.rec->dead) return nullptr;
    return s.rec;
  }
  // Nested tweens are refused because their sequence drives their time; controlling one directly
  // would put it out of step.
  Record* FindTop(TweenHandle h) const {
    Record* r = Find(h);
    return (r && !r->parent) ? r : nullptr;
  }

  // Also drops the null entries left by Append. It must wait for depth 0, because Update walks the
  // list by index and callers further up the stack still hold Record pointers.
  void Compact() {
    if (depth > 0 || !needsCompact) return;
    needsCompact = false;
    std::erase_if(order, [](const std::unique_ptr<Record>& r) { return !r || r->dead; });
  }

  // Public calls nest when a callback calls back in, and only the outermost guard to end gets past
  // the depth test in Compact.
  struct DepthGuard {
    Impl& impl;
    explicit DepthGuard(Impl& i) : impl(i) { ++impl.depth; }
    ~DepthGuard() {
      --impl.depth;
      impl.Compact();
    }
  };
  // Marks a tween whose callbacks may be running; Complete and Goto test the flag. The destructor
  // writes to the record, so the record must outlive this scope, which the surrounding DepthGuard
  // ensures.
  struct BusyGuard {
    Record& r;
    explicit BusyGuard(Record& rec) : r(rec) { r.busy = true; }
    ~BusyGuard() { r.busy = false; }
  };

  // --- Callbacks --------------------------------------------------------------------------------

  template <class F>
  void Guarded(const Record& r, F&& f) {
    // In rethrow mode the exception leaves through Evaluate to whoever called the facility, and
    // the guards restore depth and busy on the way out.
    if (engine && engine->config().rethrowExceptions) {
      f();
      return;
    }
    try {
      f();
    } catch (const std::exception& ex) {
      Report(r, ex.what());
    } catch (...) {
      Report(r, "unknown exception");
    }
  }
  void Report(const Record& r, const char* what) {
    const auto* owner = dynamic_cast<const Component*>(r.target.entity());
    if (engine)
      engine->ReportException(owner, what);
    else
      Log::Error(std::string("Exception in ") + (owner ? owner->TypeName() : std::string("tween callback")) + ": " +
                 what);
  }
  // Runs a callback; false when it killed, retargeted or jumped the tween, which ends this evaluation.
  bool Call(Record& r, const std::function<void()>& fn, std::uint32_t epoch) {
    Guarded(r, fn);
    return !r.dead && r.epoch == epoch;
  }

  // --- Properties -------------------------------------------------------------------------------

  static Object* ObjectOf(const Record& r) { return static_cast<Object*>(r.target.entity()); }
  // A scene target whose entity is gone yields null, so the stored color pointer is not followed
  // then. Other targets use the pointer as it is.
  static HasColor* ColorOf(const Record& r) {
    return (r.target.IsSceneTarget() && !r.target.entity()) ? nullptr : r.color;
  }
  static HasRect* RectOf(const Record& r) {
    return (r.target.IsSceneTarget() && !r.target.entity()) ? nullptr : r.rect;
  }

  // Yields zeros when the target or getter is absent. One-axis properties and alpha put their
  // value in slot 0, which is the slot Write takes it from.
  V4 Read(const Record& r) {
    V4 v{};
    auto put3 = [&](Vec3 p) { v = {p.x, p.y, p.z, 0}; };
    switch (r.prop) {
      case Prop::None:
        break;
      case Prop::Position:
      case Prop::PositionX:
      case Prop::PositionY:
        if (Object* o = ObjectOf(r)) v = AxesOf(o->transform().position(), r.prop == Prop::PositionY);
        break;
      case Prop::LocalPosition:
      case Prop::LocalX:
      case Prop::LocalY:
        if (Object* o = ObjectOf(r)) v = AxesOf(o->transform().localPosition(), r.prop == Prop::LocalY);
        break;
      case Prop::LocalEuler:
        if (Object* o = ObjectOf(r)) put3(o->transform().localEulerAngles());
        break;
      case Prop::LocalScale:
        if (Object* o = ObjectOf(r)) put3(o->transform().localScale());
        break;
      case Prop::AnchorPos:
      case Prop::AnchorX:
      case Prop::AnchorY:
        if (HasRect* rect = RectOf(r)) {
          const Vec2 p = rect->GetAnchoredPosition();
          v = {r.prop == Prop::AnchorY ? p.y : p.x, p.y, 0, 0};
        }
        break;
      case Prop::Size:
        if (HasRect* rect = RectOf(r)) {
          const Vec2 s = rect->GetSize();
          v = {s.x, s.y, 0, 0};
        }
        break;
      case Prop::Color:
      case Prop::Alpha:
        if (HasColor* c = ColorOf(r)) {
          const plat::Color col = c->GetColor();
          v = {col.r, col.g, col.b, col.a};
          if (r.prop == Prop::Alpha) v[0] = col.a;
        }
        break;
      case Prop::Float:
        if (r.getFloat) Guarded(r, [&] { v[0] = r.getFloat(); });
        break;
      case Prop::Int:
        if (r.getInt) Guarded(r, [&] { v[0] = static_cast<float>(r.getInt()); });
        break;
    }
    return v;
  }

  // A position as a tweened value; a y-only move reads its y in the first slot (x-only and whole moves
  // read x there anyway).
  static V4 AxesOf(Vec3 p, bool yOnly) { return {yOnly ? p.y : p.x, p.y, p.z, 0}; }

  // The tweened value put into a position: all of it, or only its x or its y (one-axis moves).
  static Vec3 WithAxes(Vec3 p, const V4& v, bool whole, bool xOnly) {
    if (whole) return {v[0], v[1], v[2]};
    (xOnly ? p.x : p.y) = v[0];
    return p;
  }

  // One-axis moves, and alpha below, read the current state first and replace just their own part,
  // so two tweens can drive x and y of the same object without undoing each other.
  void Write(const Record& r, const V4& v) {
    switch (r.prop) {
      case Prop::None:
        break;
      case Prop::Position:
      case Prop::PositionX:
      case Prop::PositionY:
        if (Object* o = ObjectOf(r))
          o->transform().SetPosition(
              WithAxes(o->transform().position(), v, r.prop == Prop::Position, r.prop == Prop::PositionX));
        break;
      case Prop::LocalPosition:
      case Prop::LocalX:
      case Prop::LocalY:
        if (Object* o = ObjectOf(r))
          o->transform().SetLocalPosition(
              WithAxes(o->transform().localPosition(), v, r.prop == Prop::LocalPosition, r.prop == Prop::LocalX));
        break;
      case Prop::LocalEuler:
        if (Object* o = ObjectOf(r)) o->transform().SetLocalEulerAngles({v[0], v[1], v[2]});
        break;
      case Prop::LocalScale:
        if (Object* o = ObjectOf(r)) o->transform().SetLocalScale({v[0], v[1], v[2]});
        break;
      case Prop::AnchorPos:
      case Prop::AnchorX:
      case Prop::AnchorY:
        if (HasRect* rect = RectOf(r)) {
          Vec2 p = rect->GetAnchoredPosition();
          if (r.prop == Prop::AnchorPos) p = {v[0], v[1]};
          if (r.prop == Prop::AnchorX) p.x = v[0];
          if (r.prop == Prop::AnchorY) p.y = v[0];
          rect->SetAnchoredPosition(p);
        }
        break;
      case Prop::Size:
        if (HasRect* rect = RectOf(r)) rect->SetSize({v[0], v[1]});
        break;
      case Prop::Color:
        if (HasColor* c = ColorOf(r)) c->SetColor({v[0], v[1], v[2], v[3]});
        break;
      case Prop::Alpha:
        if (HasColor* c = ColorOf(r)) c->SetColor(c->GetColor().WithAlpha(v[0]));
        break;
      case Prop::Float:
        if (r.setFloat) Guarded(r, [&] { r.setFloat(v[0]); });
        break;
      case Prop::Int:
        // Apply has already rounded the value, so the cast drops no fraction.
        if (r.setInt) Guarded(r, [&] { r.setInt(static_cast<int>(v[0])); });
        break;
    }
  }

  // Writes this tween's value; a blendable tween adds its change since its previous step instead.
  void Apply(Record& r, V4 v) {
    // Rounding comes before the blending below, so `last` holds whole numbers and the added steps
    // do not collect fractions.
    if (r.prop == Prop::Int) v[0] = RoundHalfAway(v[0]);
    if (!r.blendable) {
      Write(r, v);
      return;
    }
    // Adding the change lets several tweens share a property. If this tween last gave 2 and now
    // gives 5 while the property stands at 10, the result is 13.
    V4 cur = Read(r);
    for (int i = 0; i < r.dims; ++i) cur[i] += v[i] - r.last[i];
    r.last = v;
    Write(r, cur);
  }

  // Runs at the first evaluation, after the delay, so the start is whatever the property holds by
  // then. A relative tween reading 3 with a `to` of 2 ends at 5. A sequence just sets the flag;
  // its children capture themselves when their turn comes.
  void Capture(Record& r) {
    r.captured = true;
    if (r.kind == Kind::Sequence) return;
    const V4 cur = Read(r);
    r.start = cur;
    r.last = cur;
    if (r.kind == Kind::Value) {
      for (int i = 0; i < 4; ++i) r.end[i] = r.relative ? cur[i] + r.to[i] : r.to[i];
      if (r.prop == Prop::Int) r.end[0] = RoundHalfAway(r.end[0]);
    } else {
      r.end = cur;
    }
  }

  // --- Values -----------------------------------------------------------------------------------

  static V4 PunchAt(const Record& r, double p) {
    // n half-swings, each smaller by 1/n, alternating sides; the odd ones scaled by the elasticity.
    const int n = std::max(1, r.vibrato);
    // With 4 half-swings and p = 0.375, k is 1 and the sine is at its peak, so the factor is -0.75
    // times the elasticity. At p = 1 the min keeps k at 3, where the sine is back near zero,
    // instead of opening a fifth swing.
    const int k = std::min(static_cast<int>(std::floor(p * n)), n - 1);
    const double side = (k % 2 == 0) ? 1.0 : -static_cast<double>(r.elasticity);
    const double f = (1.0 - static_cast<double>(k) / n) * side * std::sin(kPi * (p * n - k));
    V4 v = r.start;
    for (int i = 0; i < r.dims; ++i) v[i] = static_cast<float>(r.start[i] + r.to[i] * f);
    return v;
  }

  // Moves in straight lines from one stored offset to the next, starting from no offset. With 10
  // offsets and p = 0.25, i is 2 and u is 0.5, halfway between offsets 1 and 2. Without offsets
  // the value stays at the start.
  static V4 ShakeAt(const Record& r, double p) {
    const int n = static_cast<int>(r.shakeOffsets.size());
    V4 v = r.start;
    if (n == 0) return v;
    const int i = std::min(static_cast<int>(std::floor(p * n)), n - 1);
    const double u = p * n - i;
    static constexpr V4 kZero{};
    const V4& from = i == 0 ? kZero : r.shakeOffsets[i - 1];
    const V4& to = r.shakeOffsets[i];
    for (int d = 0; d < r.dims; ++d) v[d] = static_cast<float>(r.start[d] + from[d] + (to[d] - from[d]) * u);
    return v;
  }

  static V4 ValueAtProgress(const Record& r, double p) {
    switch (r.kind) {
      case Kind::Punch:
        return PunchAt(r, p);
      case Kind::Shake:
        return ShakeAt(r, p);
      default:
        break;
    }
    // A custom curve takes precedence over the ease. The namespace qualifier is needed because the
    // member function Evaluate would otherwise hide the free one.
    const float e = r.curve ? r.curve->Evaluate(static_cast<float>(p)) : plat::Evaluate(r.ease, static_cast<float>(p));
    V4 v = r.start;
    for (int i = 0; i < r.dims; ++i) v[i] = r.start[i] + (r.end[i] - r.start[i]) * e;
    return v;
  }

  // With a duration of 2 and tau 3.5, loop is 1 and p is 0.75, which a yoyo mirrors to 0.25. The
  // duration must be above zero; Evaluate ensures it by treating a zero total as already at the
  // end.
  static V4 ValueAt(const Record& r, double tau) {
    const double d = r.duration;
    const double loop = std::floor(tau / d);
    const double local = std::clamp(tau - loop * d, 0.0, d);
    double p = local / d;
    if (BackwardLoop(r, static_cast<long long>(loop))) p = 1 - p;
    return ValueAtProgress(r, p);
  }

  // Exact final state after `loopsDone` loops: punches and shakes end where they started; a yoyo
  // with an even number of loops ends back at its start.
  static V4 EndValue(const Record& r, int loopsDone) {
    if (r.kind != Kind::Value) return r.start;
    if (r.loopType == LoopType::Yoyo && loopsDone % 2 == 0) return r.start;
    return r.end;
  }

  // --- Evaluation -------------------------------------------------------------------------------

  // Applies `r` at `tau` seconds after its delay. finalLoops > 0: the tween ends here after that many
  // loops (Complete on an endless tween). Returns false when a callback ended the evaluation.
  bool Evaluate(Record& r, double tau, const Ctx& ctx, int finalLoops) {
    if (r.kind == Kind::Sequence) return EvaluateSequence(r, tau, ctx, finalLoops);
    if (!r.captured) Capture(r);
    const std::uint32_t epoch = r.epoch;
    if (ctx.regular && ctx.callbacks && !r.startFired) {
      r.startFired = true;
      if (r.onStart && !Call(r, r.onStart, epoch)) return false;
    }
    const double total = Total(r);
    // The tolerance makes a tau just short of the total count as the end, so rounding in the clock
    // does not cost an extra frame. The end then uses the exact final value, not an eased one.
    const bool atEnd = finalLoops > 0 || (std::isfinite(total) && tau >= total - kEps);
    if (atEnd)
      Apply(r, EndValue(r, finalLoops > 0 ? finalLoops : std::max(1, r.loops)));
    else
      Apply(r, ValueAt(r, tau));
    // OnUpdate sees the value already applied. If it kills or retargets the tween, completion is
    // skipped even on the last step.
    if (ctx.callbacks && r.onUpdate && !Call(r, r.onUpdate, epoch)) return false;
    if (atEnd && ctx.allowComplete) Finish(r, ctx);
    return true;
  }

  // A top-level tween is retired before OnComplete, so its handle is already stale inside that
  // callback, while the record itself lives on until the outermost guard ends. A nested tween is
  // just flagged, because a later loop or a jump back may run it again.
  void Finish(Record& r, const Ctx& ctx) {
    if (r.completed) return;
    r.completed = true;
    if (!r.parent) Retire(r);
    if (ctx.callbacks && r.onComplete) Guarded(r, r.onComplete);
  }

  bool EvaluateSequence(Record& s, double tau, const Ctx& ctx, int finalLoops) {
    // From here on the Append functions refuse this sequence, so its length and items stay fixed
    // while it plays.
    s.captured = true;
    const std::uint32_t epoch = s.epoch;
    if (ctx.regular && ctx.callbacks && !s.startFired) {
      s.startFired = true;
      if (s.onStart && !Call(s, s.onStart, epoch)) return false;
    }
    const double len = s.seqDuration;
    const double total = Total(s);
    const bool atEnd = finalLoops > 0 || (std::isfinite(total) && tau >= total - kEps);
    long long loop = 0;
    double local = 0;
    if (len > 0) {
      if (atEnd) {
        // The end belongs to the last loop: 3 loops stop in loop 2 at its full length. Dividing
        // tau by the length would give loop 3 at time 0, one loop too many.
        loop = (finalLoops > 0 ? finalLoops : std::max(1, s.loops)) - 1;
        local = len;
      } else {
        loop = static_cast<long long>(std::floor(tau / len));
        local = std::clamp(tau - static_cast<double>(loop) * len, 0.0, len);
      }
    }
    Ctx c = ctx;
    if (loop < s.curLoop) {
      // Back into an earlier loop (Goto): start over and replay up to there without callbacks.
      Rewind(s);
      s.curLoop = 0;
      c.callbacks = false;
    }
    // A long step finishes every loop it passes, so their items and callbacks are not lost. With
    // length 2 and tau 5, loops 0 and 1 run out and loop 2 stands at 1. The counter goes up after
    // StepItems, which reads it for the direction. Restart rewinds the items; a yoyo leaves them
    // where the next loop turns round.
    while (s.curLoop < loop) {
      if (!StepItems(s, BackwardLoop(s, s.curLoop) ? 0 : len, c, epoch)) return false;
      ++s.curLoop;
      if (s.loopType == LoopType::Restart) Rewind(s);
    }
    // A backward loop counts down: with length 2 and 0.5 s into the loop, the effective time is
    // 1.5.
    if (!StepItems(s, BackwardLoop(s, loop) ? len - local : local, c, epoch)) return false;
    if (c.callbacks && s.onUpdate && !Call(s, s.onUpdate, epoch)) return false;
    if (atEnd && ctx.allowComplete) Finish(s, ctx);
    return true;
  }

  // Moves the sequence's effective time within the current loop to `b`, evaluating what lies on the
  // way in timeline order (reverse order when moving backwards).
  bool StepItems(Record& s, double b, Ctx c, std::uint32_t epoch) {
    const bool fresh = s.seqFresh;
    const double a = s.curEff;
    s.seqFresh = false;
    const bool forward = fresh || b >= a;
    // Callbacks fire only when time flows the loop's own way; a backwards jump is silent.
    if (forward == BackwardLoop(s, s.curLoop)) c.callbacks = false;
    // A callback may kill or retarget, so this is tested after each one before the items are
    // touched again.
    auto alive = [&] { return !s.dead && s.epoch == epoch; };
    if (forward) {
      for (std::size_t i = 0; i < s.items.size(); ++i) {
        SequenceItem& it = s.items[i];
        if (it.kind == SequenceItem::Kind::Callback) {
          // The window leaves out `a` and includes `b`, so a callback exactly on a step boundary
          // fires once, in the step that reaches it. A fresh pass has no earlier step, which is
          // why a callback at time 0 fires then.
          if (c.callbacks && it.callback && (fresh || it.at > a + kEps) && it.at <= b + kEps) {
            Guarded(s, it.callback);
            if (!alive()) return false;
          }
        } else if (it.kind == SequenceItem::Kind::Tween) {
          Record& ch = *it.tween;
          const double ws = it.at + ch.delay;
          // A completed child is skipped, so its OnUpdate does not repeat for the rest of the
          // sequence.
          if (b + kEps < ws || ch.completed) continue;
          if (!TargetsAlive(ch)) return KillRoot(s);
          // Going in timeline order matters: a child captures its start here, after earlier items
          // have left their final values. The total is finite because Append turns endless
          // children into single loops.
          Evaluate(ch, std::clamp(b - ws, 0.0, Total(ch)), c, 0);
          if (!alive()) return false;
        }
      }
    } else {
      Ctx back = c;
      back.allowComplete = false;
      for (std::size_t i = s.items.size(); i-- > 0;) {
        SequenceItem& it = s.items[i];
        if (it.kind == SequenceItem::Kind::Callback) {
          // Mirror of the forward window: `b` is included and `a` is left out, since the callback
          // at `a` belongs to the step that arrived there.
          if (c.callbacks && it.callback && it.at >= b - kEps && it.at < a - kEps) {
            Guarded(s, it.callback);
            if (!alive()) return false;
          }
        } else if (it.kind == SequenceItem::Kind::Tween) {
          Record& ch = *it.tween;
          const double ws = it.at + ch.delay;
          // A child that has not captured, or that starts after the old position, has changed
          // nothing that needs undoing.
          if (!ch.captured || a + kEps < ws) continue;
          if (!TargetsAlive(ch)) return KillRoot(s);
          const double tc = std::clamp(b - ws, 0.0, Total(ch));
          // Moving back inside the child reopens it; otherwise the next forward pass would skip it
          // as completed.
          if (tc < Total(ch) - kEps) ch.completed = false;
          Evaluate(ch, tc, back, 0);
          if (!alive()) return false;
        }
      }
    }
    s.curEff = b;
    return true;
  }

  // A tween inside a sequence lost its target: the whole sequence dies without callbacks.
  bool KillRoot(Record& r) {
    Record* root = &r;
    while (root->parent) root = root->parent;
    Retire(*root);
    return false;
  }

  // Back to time 0 without callbacks: nested tweens return to their start states, latest first.
  void Rewind(Record& s) {
    // Latest first matters when children share a property. If one moved it from 0 to 5 and the
    // next from 5 to 8, undoing them in this order gives 5, then 0. The caller resets this
    // sequence's curLoop, because Restart loops rewind while still counting.
    for (std::size_t i = s.items.size(); i-- > 0;) {
      SequenceItem& it = s.items[i];
      if (it.kind != SequenceItem::Kind::Tween || !it.tween->captured) continue;
      Record& ch = *it.tween;
      if (ch.kind == Kind::Sequence) {
        Rewind(ch);
        ch.curLoop = 0;
      } else {
        // Going through Apply lets a blendable child take back just its own contribution.
        Apply(ch, ValueAtProgress(ch, 0));
      }
      ch.completed = false;
    }
    s.seqFresh = true;
    s.curEff = 0;
  }

  // Evaluates a top-level tween; a Complete asked from inside its own callbacks runs afterwards.
  void RunTop(Record& r, double tau, const Ctx& ctx, int finalLoops) {
    {
      // The guard ends with this block, so the postponed completion below starts a new run of its
      // own. If the evaluation finished or killed the tween, the request is dropped.
      BusyGuard busy(r);
      Evaluate(r, tau, ctx, finalLoops);
    }
    if (r.pendingComplete && !r.dead) {
      r.pendingComplete = false;
      CompleteNow(r);
    }
  }

  // Jumps to the end with callbacks on but without OnStart, even if the tween had not started yet.
  void CompleteNow(Record& r) {
    const Ctx jump{false, true, true};
    const double total = Total(r);
    if (std::isfinite(total)) {
      RunTop(r, total, jump, 0);
      return;
    }
    // Endless: the current loop is the last one.
    const double len = LoopLength(r);
    // With length 2 and 5 s played, loop is 2, so the tween ends at 6 s after 3 loops. The loop
    // count lets EndValue pick the right side of a yoyo.
    const double tau = std::max(0.0, Position(r) - r.delay);
    const long long loop = static_cast<long long>(std::floor(tau / len));
    RunTop(r, static_cast<double>(loop + 1) * len, jump, static_cast<int>(loop + 1));
  }
};

// --- TweenEngine ----------------------------------------------------------------------------------

namespace {
constexpr std::uint64_t kShakeStream = 0x7477656e5f73686bULL;  // the facility's own stream
}

TweenEngine::TweenEngine() : impl_(std::make_unique<Impl>()) {
  // Constructed by the engine in its constructor: that engine is current already.
  if (Engine::HasCurrent()) {
    impl_->engine = &Engine::Current();
    impl_->rng.Seed(impl_->engine->config().seed, kShakeStream);
  } else {
    impl_->rng.Seed(0, kShakeStream);
  }
  Living().push_back(this);
}

TweenEngine::TweenEngine(const FrameTime* clock, std::uint64_t seed) : impl_(std::make_unique<Impl>()) {
  impl_->clock = clock;
  impl_->rng.Seed(seed, kShakeStream);
  Living().push_back(this);
}

// Removal works from any position, so facilities may be destroyed in any order; the newest one
// left becomes current.
TweenEngine::~TweenEngine() {
  auto& living = Living();
  living.erase(std::remove(living.begin(), living.end(), this), living.end());
}

TweenEngine& TweenEngine::Current() {
  if (Living().empty()) throw std::logic_error("no current tween facility");
  return *Living().back();
}

bool TweenEngine::HasCurrent() { return !Living().empty(); }

// Stored anchors are not converted, so existing tweens are measured against the new clock from now
// on. Update works with its own `t`, so both must follow the same timeline.
void TweenEngine::SetClock(const FrameTime* clock) { impl_->clock = clock; }

void TweenEngine::Update(const FrameTime& t) {
  Impl& m = *impl_;
  // Set before any callback runs, so without a clock or engine a tween created during this pass is
  // anchored to this frame.
  m.last = t;
  Impl::DepthGuard guard(m);
  const Ctx regular{};
  // Tweens created during this pass sit beyond `n` and wait for the next one.
  const std::size_t n = m.order.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Looked up by index each time, because a callback that creates a tween can reallocate the
    // list.
    Record* r = m.order[i].get();
    if (!r || r->dead) continue;
    if (!TargetsAlive(*r)) {
      m.Retire(*r);
      continue;
    }
    if (r->paused) continue;
    // Time past the delay. Slightly negative values within the tolerance count as 0, so a tween
    // starts on the frame its delay is due.
    const double tau = (r->realTime ? t.realTimeSinceStart : t.gameTime) - r->anchor - r->delay;
    if (tau < -kEps) continue;
    m.RunTop(*r, std::max(tau, 0.0), regular, 0);
  }
}

void TweenEngine::Clear() {
  Impl& m = *impl_;
  for (auto& r : m.order)
    if (r) m.Retire(*r);
  // Does nothing when Clear is called from a tween callback; the outermost guard then frees the
  // records.
  m.Compact();
}

bool TweenEngine::Kill(TweenHandle h) {
  Record* r = impl_->FindTop(h);
  if (!r) return false;
  // Needs no guard, since Retire frees nothing. The record goes when the next guarded call or
  // Clear compacts the list.
  impl_->Retire(*r);
  return true;
}

bool TweenEngine::Complete(TweenHandle h) {
  Impl& m = *impl_;
  Record* r = m.FindTop(h);
  if (!r) return false;
  if (!TargetsAlive(*r)) {
    m.Retire(*r);
    return false;
  }
  // Called from the tween's own callback: the request is noted and RunTop carries it out after the
  // current evaluation, so the final state is not applied yet when this returns.
  if (r->busy) {
    r->pendingComplete = true;
    return true;
  }
  Impl::DepthGuard guard(m);
  m.CompleteNow(*r);
  return true;
}

int TweenEngine::KillTweens(const TweenTarget& target, bool complete) {
  if (target.IsEmpty()) return 0;
  Impl& m = *impl_;
  Impl::DepthGuard guard(m);
  // Handles are collected first because completing runs callbacks that may add or kill tweens. A
  // match that has died meanwhile fails its lookup and is not counted.
  std::vector<TweenHandle> matches;
  for (auto& r : m.order)
    if (r && !r->dead && std::find(r->targets.begin(), r->targets.end(), target) != r->targets.end())
      matches.push_back(r->handle);
  int count = 0;
  for (TweenHandle h : matches)
    if (complete ? Complete(h) : Kill(h)) ++count;
  return count;
}

bool TweenEngine::IsActive(TweenHandle h) const {
  const Record* r = impl_->FindTop(h);
  return r && TargetsAlive(*r);
}

bool TweenEngine::IsPlaying(TweenHandle h) const {
  const Record* r = impl_->FindTop(h);
  return r && TargetsAlive(*r) && !r->paused;
}

float TweenEngine::Elapsed(TweenHandle h) const {
  const Record* r = impl_->FindTop(h);
  if (!r) return 0;
  // Reads 0 during the delay and stops at the total.
  return static_cast<float>(std::clamp(impl_->Position(*r) - r->delay, 0.0, Total(*r)));
}

float TweenEngine::Duration(TweenHandle h) const {
  const Record* r = impl_->FindTop(h);
  return r ? static_cast<float>(Total(*r)) : 0.0f;
}

bool TweenEngine::Goto(TweenHandle h, float t, bool play) {
  Impl& m = *impl_;
  Record* r = m.FindTop(h);
  if (!r) return false;
  if (!TargetsAlive(*r)) {
    m.Retire(*r);
    return false;
  }
  if (r->busy) {
    Log::Warning("Tween Goto refused: called from the tween's own callback");
    return false;
  }
  Impl::DepthGuard guard(m);
  const double tau = std::min(std::max(0.0, static_cast<double>(t)), Total(*r));
  // Callbacks other than OnStart can fire here, and a jump to the full length completes the tween,
  // which is why it may be dead on the next line.
  m.RunTop(*r, tau, Ctx{false, true, true}, 0);
  if (r->dead) return true;
  // The flag goes first, because SetPosition uses it to choose between the frozen position and the
  // anchor.
  r->paused = !play;
  m.SetPosition(*r, r->delay + tau);
  return true;
}

bool TweenEngine::Play(TweenHandle h) {
  Impl& m = *impl_;
  Record* r = m.FindTop(h);
  if (!r) return false;
  if (r->paused) {
    // Saved before the flag changes, then turned into a new anchor. Paused at 2 s and resumed at
    // time 50, the anchor becomes 48, so the pause does not count as played time.
    const double pos = r->pausedAt;
    r->paused = false;
    m.SetPosition(*r, pos);
  }
  return true;
}

bool TweenEngine::Pause(TweenHandle h) {
  Impl& m = *impl_;
  Record* r = m.FindTop(h);
  if (!r) return false;
  if (!r->paused) {
    // Read before the flag is set, since Position returns the old pausedAt once the tween is
    // paused.
    r->pausedAt = m.Position(*r);
    r->paused = true;
  }
  return true;
}

bool TweenEngine::Retarget(TweenHandle h, TweenValue newEnd, float newDuration) {
  Impl& m = *impl_;
  Record* r = m.FindTop(h);
  if (!r || r->kind != Kind::Value) return false;
  if (!TargetsAlive(*r)) {
    m.Retire(*r);
    return false;
  }
  Impl::DepthGuard guard(m);
  // A blendable tween continues from its own last value, because the property may also hold what
  // other tweens added.
  const V4 current = (r->captured && r->blendable) ? r->last : m.Read(*r);
  // Marking it captured keeps the first evaluation from reading the start again and overwriting
  // the new end.
  if (!r->captured) {
    r->captured = true;
    r->last = current;
  }
  r->start = current;
  r->end = newEnd.v;
  if (r->prop == Prop::Int) r->end[0] = RoundHalfAway(r->end[0]);
  r->duration = std::max(0.0f, newDuration);
  r->completed = false;
  // A position equal to the delay means zero seconds played, so the new move begins without
  // waiting again.
  m.SetPosition(*r, r->delay);
  ++r->epoch;  // an evaluation in progress (Retarget from its own step) stops here
  return true;
}

std::size_t TweenEngine::ActiveCount() const {
  std::size_t n = 0;
  for (const auto& r : impl_->order)
    if (r && !r->dead && TargetsAlive(*r)) ++n;
  return n;
}

// --- Access for the builders ----------------------------------------------------------------------

Record* tween_detail::Access::Create(TweenEngine& e, Kind kind, Prop prop, int dims, TweenTarget target) {
  TweenEngine::Impl& m = *e.impl_;
  auto rec = std::make_unique<Record>();
  rec->kind = kind;
  rec->prop = prop;
  rec->dims = dims;
  rec->target = target;
  if (!target.IsEmpty()) rec->targets.push_back(target);
  rec->order = ++m.nextOrder;
  // New tweens start on game time; SetRealTime converts the anchor if a builder switches clocks.
  rec->anchor = m.NowOf(false);
  rec->handle = m.Alloc(rec.get());
  Record* raw = rec.get();
  m.order.push_back(std::move(rec));
  return raw;
}

Record* tween_detail::Access::FindTop(TweenEngine& e, TweenHandle h) { return e.impl_->FindTop(h); }

Pcg32& tween_detail::Access::Rng(TweenEngine& e) { return e.impl_->rng; }

void tween_detail::Access::SetRealTime(TweenEngine& e, Record& r, bool on) {
  if (r.realTime == on) return;
  TweenEngine::Impl& m = *e.impl_;
  // The position is read on the old clock and set again on the new one, so the switch causes no
  // jump.
  const double pos = m.Position(r);
  r.realTime = on;
  m.SetPosition(r, pos);
}

bool tween_detail::Access::Append(TweenEngine& e, TweenHandle seq, TweenHandle child, bool join) {
  TweenEngine::Impl& m = *e.impl_;
  Record* s = m.FindTop(seq);
  Record* c = m.FindTop(child);
  if (!s || s->kind != Kind::Sequence || s->captured) return false;
  // FindTop has already refused children of other sequences. A child that has run is refused too,
  // since its start was captured outside this timeline.
  if (!c || c == s || c->captured || c->startFired) {
    Log::Warning("Tween not added to the sequence: it is stale, started or already in a sequence");
    return false;
  }
  // Searched from the back, where recently created tweens are. Moving the record out leaves a null
  // entry for Compact to remove.
  auto it =
      std::find_if(m.order.rbegin(), m.order.rend(), [&](const std::unique_ptr<Record>& p) { return p.get() == c; });
  if (it == m.order.rend()) return false;
  std::unique_ptr<Record> owned = std::move(*it);
  m.needsCompact = true;
  owned->parent = s;
  // The sequence supplies the child's time, so a pause set earlier would have no meaning.
  owned->paused = false;
  // An endless child would make the sequence infinitely long and leave no place for items after
  // it.
  if (owned->loops < 0) {
    Log::Warning("Endless loops inside a sequence play once");
    owned->loops = 1;
  }
  // After a 1 s and a 2 s tween the length is 3 and lastStart is 1. Joining a 5 s tween places it
  // at 1 and stretches the length to 6; a joined tween that fits inside leaves the length alone.
  const double at = join ? s->lastStart : s->seqDuration;
  if (!join) s->lastStart = at;
  s->seqDuration = std::max(s->seqDuration, at + owned->delay + Total(*owned));
  // Copying the child's targets lets TargetsAlive and KillTweens judge the sequence by all of its
  // contents without walking the items.
  s->targets.insert(s->targets.end(), owned->targets.begin(), owned->targets.end());
  SequenceItem item;
  item.kind = SequenceItem::Kind::Tween;
  item.at = at;
  item.tween = std::move(owned);
  s->items.push_back(std::move(item));
  return true;
}

bool tween_detail::Access::AppendInterval(TweenEngine& e, TweenHandle seq, float seconds) {
  Record* s = e.impl_->FindTop(seq);
  if (!s || s->kind != Kind::Sequence || s->captured) return false;
  SequenceItem item;
  item.kind = SequenceItem::Kind::Interval;
  item.at = s->seqDuration;
  // A tween joined next starts together with the interval, not after it. Negative seconds count as
  // 0, so the timeline does not shrink.
  s->lastStart = item.at;
  s->seqDuration += std::max(0.0f, seconds);
  s->items.push_back(std::move(item));
  return true;
}

bool tween_detail::Access::AppendCallback(TweenEngine& e, TweenHandle seq, std::function<void()> fn) {
  Record* s = e.impl_->FindTop(seq);
  if (!s || s->kind != Kind::Sequence || s->captured) return false;
  SequenceItem item;
  item.kind = SequenceItem::Kind::Callback;
  item.at = s->seqDuration;
  item.callback = std::move(fn);
  // The callback takes no time, so a tween joined or appended next starts at the same moment.
  s->lastStart = item.at;
  s->items.push_back(std::move(item));
  return true;
}

}  // namespace plat
