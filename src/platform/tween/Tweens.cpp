/*
 * Turns each tween request into a Record registered on the current engine and returns a builder
 * that names the record by handle. Transform, rectangle and colour calls go through OnObject,
 * OnRect and OnColor, which reject missing targets and end in Make; value tweens call Make
 * directly. Details particular to a kind, such as accessors, punch settings or shake offsets, are
 * written to the record after Make has created it, and only if it did. Control calls go through
 * OnCurrent, which supplies a neutral answer when no engine exists, whereas creation asks for the
 * current engine without that check.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Random.h"
#include "platform/render/HasColor.h"
#include "platform/render/HasRect.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenAccess.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenRecord.h"

namespace plat {

using tween_detail::Access;
using tween_detail::Kind;
using tween_detail::Prop;
using tween_detail::Record;
using tween_detail::V4;

// Resolved once, here; if this yields null, OnObject returns an inert builder.
TweenObject::TweenObject(const Ref<Object>& r) : object_(r.get()) {}
// The tween's target becomes the owning object, not the Transform itself.
TweenObject::TweenObject(Transform& t) : object_(&t.object()) {}

namespace Tweens {

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

// Components a value doesn't use stay 0, and the dims passed beside it says how many count: a Vec2
// (3, 4) becomes {3, 4, 0, 0} with dims 2.
V4 Of(Vec3 v) { return {v.x, v.y, v.z, 0}; }
V4 Of(Vec2 v) { return {v.x, v.y, 0, 0}; }
V4 Of(float x) { return {x, 0, 0, 0}; }

// Registers a tween on the current facility; a dead or absent target gives an inert builder.
TweenBuilder Make(Kind kind, Prop prop, int dims, TweenTarget target, V4 to, float duration, Record** out = nullptr) {
  // An empty target counts as alive, so keyless Float and Int tweens pass. On this early return
  // `out` isn't written, which is why callers initialise their pointer to null and test it
  // afterwards.
  if (!target.IsAlive()) return {};
  TweenEngine& e = TweenEngine::Current();
  Record* r = Access::Create(e, kind, prop, dims, target);
  r->to = to;
  // Negative durations become 0. The argument order matters for NaN: the comparison inside
  // std::max is then false and the first argument, 0, is returned.
  r->duration = std::max(0.0f, duration);
  if (out) *out = r;
  return TweenBuilder(&e, r->handle);
}

TweenBuilder OnObject(TweenObject o, Kind kind, Prop prop, int dims, V4 to, float duration, Record** out = nullptr) {
  Object* obj = o.get();
  // Null has to be caught before Make: a TweenTarget built from null is empty, which Make accepts
  // as alive, and a tween with no object would be registered.
  if (!obj || obj->IsPendingDestroy()) return {};
  return Make(kind, prop, dims, TweenTarget(obj), to, duration, out);
}

TweenBuilder OnRect(HasRect* rect, Kind kind, Prop prop, int dims, V4 to, float duration, Record** out = nullptr) {
  if (!rect) return {};
  Record* r = nullptr;
  // The target built from the interface names the component behind it if there is one, so that
  // component's lifetime guards the raw `rect` pointer stored next.
  TweenBuilder b = Make(kind, prop, dims, TweenTarget(rect), to, duration, &r);
  if (r) r->rect = rect;
  if (out) *out = r;
  return b;
}

TweenBuilder OnColor(HasColor* graphic, Prop prop, int dims, V4 to, float duration) {
  if (!graphic) return {};
  Record* r = nullptr;
  // As in OnRect, the weak target decides how long the raw `color` pointer may be used.
  TweenBuilder b = Make(Kind::Value, prop, dims, TweenTarget(graphic), to, duration, &r);
  if (r) r->color = graphic;
  return b;
}

// Accepts null, so the punch functions can call it without checking whether creation succeeded. A
// vibrato of 0 becomes 1, and an elasticity of 1.5 becomes 1.
void SetPunch(Record* r, int vibrato, float elasticity) {
  if (!r) return;
  r->vibrato = std::max(1, vibrato);
  r->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
}

// Draws every random target up front and stores it in the record. This takes n - 1 numbers from
// the engine's generator, one per target except the last, so changing the number or order of draws
// alters later shakes too.
TweenBuilder Shake(TweenObject o, Prop prop, float duration, Vec3 strength, int vibrato, float randomness,
                   bool fadeOut) {
  Record* r = nullptr;
  TweenBuilder b = OnObject(o, Kind::Shake, prop, 3, {}, duration, &r);
  if (!r) return b;
  // n segments between n targets; the first starts from the rest position, the last target is it.
  const long n = std::max(2L, std::lround(static_cast<double>(vibrato) * r->duration));
  Pcg32& rng = Access::Rng(TweenEngine::Current());
  // A vibrato of 10 over 0.5 s gives n = 5. The minimum of 2 keeps the divisor n - 1 in the fade
  // from being 0. All entries start at zero, and the loop leaves the last one so, which brings the
  // shake back to rest.
  r->shakeOffsets.assign(static_cast<std::size_t>(n), V4{});
  double theta = UnitExclusiveFromBits(rng.Next()) * 360.0;
  for (long j = 0; j < n - 1; ++j) {
    // Each target lies roughly opposite the previous one. With randomness 90 and a draw of 0.25
    // the turn is 180 + (-90 + 45) = 135 degrees; with randomness 0 it is exactly 180.
    if (j > 0) theta += 180.0 + (-randomness + UnitInclusiveFromBits(rng.Next()) * 2.0 * randomness);
    // For n = 5 the fades are 1, 0.75, 0.5 and 0.25, followed by the zero entry.
    const double fade = fadeOut ? 1.0 - static_cast<double>(j) / static_cast<double>(n - 1) : 1.0;
    const double c = std::cos(theta * kDegToRad) * fade;
    const double s = std::sin(theta * kDegToRad) * fade;
    // x and z share the cosine while y takes the sine, so equal x and y strengths put the target
    // on a circle, and a strength on z alone still swings both ways.
    r->shakeOffsets[static_cast<std::size_t>(j)] = {
        static_cast<float>(strength.x * c), static_cast<float>(strength.y * s), static_cast<float>(strength.z * c), 0};
  }
  return b;
}

}  // namespace

TweenBuilder Move(TweenObject o, Vec3 to, float d) { return OnObject(o, Kind::Value, Prop::Position, 3, Of(to), d); }
TweenBuilder MoveX(TweenObject o, float to, float d) { return OnObject(o, Kind::Value, Prop::PositionX, 1, Of(to), d); }
TweenBuilder MoveY(TweenObject o, float to, float d) { return OnObject(o, Kind::Value, Prop::PositionY, 1, Of(to), d); }
TweenBuilder LocalMove(TweenObject o, Vec3 to, float d) {
  return OnObject(o, Kind::Value, Prop::LocalPosition, 3, Of(to), d);
}
TweenBuilder LocalMoveX(TweenObject o, float to, float d) {
  return OnObject(o, Kind::Value, Prop::LocalX, 1, Of(to), d);
}
TweenBuilder LocalMoveY(TweenObject o, float to, float d) {
  return OnObject(o, Kind::Value, Prop::LocalY, 1, Of(to), d);
}
TweenBuilder LocalRotate(TweenObject o, Vec3 euler, float d) {
  return OnObject(o, Kind::Value, Prop::LocalEuler, 3, Of(euler), d);
}
TweenBuilder Scale(TweenObject o, Vec3 to, float d) { return OnObject(o, Kind::Value, Prop::LocalScale, 3, Of(to), d); }
// Builds the uniform vector and uses the overload above, so one record drives all three axes.
TweenBuilder Scale(TweenObject o, float to, float d) { return Scale(o, Vec3{to, to, to}, d); }

TweenBuilder AnchorPos(HasRect* rect, Vec2 to, float d) {
  return OnRect(rect, Kind::Value, Prop::AnchorPos, 2, Of(to), d);
}
TweenBuilder AnchorPosX(HasRect* rect, float to, float d) {
  return OnRect(rect, Kind::Value, Prop::AnchorX, 1, Of(to), d);
}
TweenBuilder AnchorPosY(HasRect* rect, float to, float d) {
  return OnRect(rect, Kind::Value, Prop::AnchorY, 1, Of(to), d);
}
TweenBuilder Size(HasRect* rect, Vec2 to, float d) { return OnRect(rect, Kind::Value, Prop::Size, 2, Of(to), d); }

TweenBuilder Color(HasColor* graphic, plat::Color to, float d) {
  return OnColor(graphic, Prop::Color, 4, {to.r, to.g, to.b, to.a}, d);
}
TweenBuilder Fade(HasColor* graphic, float alpha, float d) { return OnColor(graphic, Prop::Alpha, 1, Of(alpha), d); }

TweenBuilder Float(TweenTarget key, std::function<float()> getter, std::function<void(float)> setter, float to,
                   float d) {
  Record* r = nullptr;
  TweenBuilder b = Make(Kind::Value, Prop::Float, 1, key, Of(to), d, &r);
  // For a dead key there is no record, and the accessors are simply dropped with the inert
  // builder.
  if (r) {
    r->getFloat = std::move(getter);
    r->setFloat = std::move(setter);
  }
  return b;
}
TweenBuilder Float(std::function<float()> getter, std::function<void(float)> setter, float to, float d) {
  // An empty target never dies, so whatever the accessors capture must stay valid until the tween
  // finishes or is killed.
  return Float(TweenTarget{}, std::move(getter), std::move(setter), to, d);
}

TweenBuilder Int(TweenTarget key, std::function<int()> getter, std::function<void(int)> setter, int to, float d) {
  Record* r = nullptr;
  // The end value travels in the same float array as other tweens; only the accessors work in int.
  TweenBuilder b = Make(Kind::Value, Prop::Int, 1, key, Of(static_cast<float>(to)), d, &r);
  if (r) {
    r->getInt = std::move(getter);
    r->setInt = std::move(setter);
  }
  return b;
}
TweenBuilder Int(std::function<int()> getter, std::function<void(int)> setter, int to, float d) {
  return Int(TweenTarget{}, std::move(getter), std::move(setter), to, d);
}

// In all punch functions the vector goes into `to`, where it means the swing and not an end value.
TweenBuilder PunchPosition(TweenObject o, Vec3 punch, float d, int vibrato, float elasticity) {
  Record* r = nullptr;
  TweenBuilder b = OnObject(o, Kind::Punch, Prop::LocalPosition, 3, Of(punch), d, &r);
  SetPunch(r, vibrato, elasticity);
  return b;
}
TweenBuilder PunchAnchorPos(HasRect* rect, Vec2 punch, float d, int vibrato, float elasticity) {
  Record* r = nullptr;
  TweenBuilder b = OnRect(rect, Kind::Punch, Prop::AnchorPos, 2, Of(punch), d, &r);
  SetPunch(r, vibrato, elasticity);
  return b;
}
TweenBuilder PunchScale(TweenObject o, Vec3 punch, float d, int vibrato, float elasticity) {
  Record* r = nullptr;
  TweenBuilder b = OnObject(o, Kind::Punch, Prop::LocalScale, 3, Of(punch), d, &r);
  SetPunch(r, vibrato, elasticity);
  return b;
}
TweenBuilder PunchRotation(TweenObject o, Vec3 punch, float d, int vibrato, float elasticity) {
  Record* r = nullptr;
  TweenBuilder b = OnObject(o, Kind::Punch, Prop::LocalEuler, 3, Of(punch), d, &r);
  SetPunch(r, vibrato, elasticity);
  return b;
}

TweenBuilder ShakePosition(TweenObject o, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  return Shake(o, Prop::LocalPosition, d, strength, vibrato, randomness, fadeOut);
}
TweenBuilder ShakePosition(TweenObject o, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  return Shake(o, Prop::LocalPosition, d, Vec3{strength, strength, 0}, vibrato, randomness, fadeOut);
}
// A strength of (0, 0, 10) without fade turns the object about z by 10 * cos(theta) at each
// target, so between -10 and 10 degrees.
TweenBuilder ShakeRotation(TweenObject o, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  return Shake(o, Prop::LocalEuler, d, strength, vibrato, randomness, fadeOut);
}

SequenceBuilder Sequence() {
  TweenEngine& e = TweenEngine::Current();
  // Bypasses Make because a sequence has no target of its own to check, so the builder returned
  // here always refers to a record.
  Record* r = Access::Create(e, Kind::Sequence, Prop::None, 0, TweenTarget{});
  return SequenceBuilder(&e, r->handle);
}

namespace {
// R is deduced from `absent` alone and the engine's result is converted to it. The fallback must
// therefore have the right type: 0 instead of 0.0f in Elapsed would cut 0.75 down to 0.
template <class F, class R>
R OnCurrent(F&& f, R absent) {
  return TweenEngine::HasCurrent() ? f(TweenEngine::Current()) : absent;
}
}  // namespace

bool Kill(TweenHandle h) {
  return OnCurrent([&](TweenEngine& e) { return e.Kill(h); }, false);
}
bool Complete(TweenHandle h) {
  return OnCurrent([&](TweenEngine& e) { return e.Complete(h); }, false);
}
// Without an engine the answer is 0 tweens affected.
int KillTweens(const TweenTarget& target, bool complete) {
  return OnCurrent([&](TweenEngine& e) { return e.KillTweens(target, complete); }, 0);
}
bool IsActive(TweenHandle h) {
  return OnCurrent([&](TweenEngine& e) { return e.IsActive(h); }, false);
}
bool IsPlaying(TweenHandle h) {
  return OnCurrent([&](TweenEngine& e) { return e.IsPlaying(h); }, false);
}
float Elapsed(TweenHandle h) {
  return OnCurrent([&](TweenEngine& e) { return e.Elapsed(h); }, 0.0f);
}
float Duration(TweenHandle h) {
  return OnCurrent([&](TweenEngine& e) { return e.Duration(h); }, 0.0f);
}
bool Goto(TweenHandle h, float t, bool play) {
  return OnCurrent([&](TweenEngine& e) { return e.Goto(h, t, play); }, false);
}
bool Play(TweenHandle h) {
  return OnCurrent([&](TweenEngine& e) { return e.Play(h); }, false);
}
bool Pause(TweenHandle h) {
  return OnCurrent([&](TweenEngine& e) { return e.Pause(h); }, false);
}
// TweenValue converts implicitly from a float, int, vector or colour, so one function serves every
// kind of end value.
bool Retarget(TweenHandle h, TweenValue newEnd, float newDuration) {
  return OnCurrent([&](TweenEngine& e) { return e.Retarget(h, newEnd, newDuration); }, false);
}

}  // namespace Tweens
}  // namespace plat
