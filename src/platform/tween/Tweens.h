#pragma once
// Tween operations on the current tween facility (the current engine's).
//   TweenHandle h = Tweens::LocalMove(obj, to, 0.3f).Delay(0.2f).Ease(Ease::OutQuad).OnComplete(fn);
// Transform tweens target the object, colour and rectangle tweens the component implementing
// HasColor / HasRect, value tweens an optional caller key. A tween's start value is captured at its
// first evaluation after its delay; several tweens may drive one property (the newest applies last).
#include <functional>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/tween/SequenceBuilder.h"
#include "platform/tween/TweenBuilder.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenTarget.h"
#include "platform/tween/TweenValue.h"

namespace plat {

class Object;
class Transform;
class HasColor;
class HasRect;

// The object a transform tween drives: an Object*, Object&, ObjectRef or the object's Transform.
class TweenObject {
 public:
  TweenObject(std::nullptr_t) {}
  TweenObject(Object* o) : object_(o) {}
  TweenObject(Object& o) : object_(&o) {}
  TweenObject(const Ref<Object>& r);
  TweenObject(Transform& t);
  Object* get() const { return object_; }

 private:
  Object* object_ = nullptr;
};

namespace Tweens {

// Transform. Rotations are Euler degrees, numeric: -360 or +-500 spin as given.
TweenBuilder Move(TweenObject o, Vec3 to, float duration);  // world position
TweenBuilder MoveX(TweenObject o, float to, float duration);
TweenBuilder MoveY(TweenObject o, float to, float duration);
TweenBuilder LocalMove(TweenObject o, Vec3 to, float duration);
TweenBuilder LocalMoveX(TweenObject o, float to, float duration);
TweenBuilder LocalMoveY(TweenObject o, float to, float duration);
TweenBuilder LocalRotate(TweenObject o, Vec3 euler, float duration);
TweenBuilder Scale(TweenObject o, Vec3 to, float duration);
TweenBuilder Scale(TweenObject o, float to, float duration);  // all three axes

// Interface rectangle.
TweenBuilder AnchorPos(HasRect* rect, Vec2 to, float duration);
TweenBuilder AnchorPosX(HasRect* rect, float to, float duration);
TweenBuilder AnchorPosY(HasRect* rect, float to, float duration);
TweenBuilder Size(HasRect* rect, Vec2 to, float duration);

// Colour (all four channels) and alpha alone.
TweenBuilder Color(HasColor* graphic, plat::Color to, float duration);
TweenBuilder Fade(HasColor* graphic, float alpha, float duration);

// Values. Int steps round to nearest, halves away from zero; the last step is exactly `to`.
TweenBuilder Float(TweenTarget key, std::function<float()> getter, std::function<void(float)> setter, float to,
                   float duration);
TweenBuilder Float(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
TweenBuilder Int(TweenTarget key, std::function<int()> getter, std::function<void(int)> setter, int to, float duration);
TweenBuilder Int(std::function<int()> getter, std::function<void(int)> setter, int to, float duration);

// Punch: `vibrato` half-swings (>= 1), the backswings scaled by `elasticity` (clamped to [0, 1]);
// no ease; ends exactly at the start value. Position, scale and rotation are local.
TweenBuilder PunchPosition(TweenObject o, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
TweenBuilder PunchAnchorPos(HasRect* rect, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
TweenBuilder PunchScale(TweenObject o, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
TweenBuilder PunchRotation(TweenObject o, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

// Shake of the local position or rotation: `vibrato` shakes per second, `randomness` in degrees,
// linear between random targets, ends exactly at the start value. A float strength s for positions
// means (s, s, 0); rotations take e.g. (0, 0, amount).
TweenBuilder ShakePosition(TweenObject o, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                           bool fadeOut = true);
TweenBuilder ShakePosition(TweenObject o, float duration, float strength, int vibrato = 10, float randomness = 90,
                           bool fadeOut = true);
TweenBuilder ShakeRotation(TweenObject o, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                           bool fadeOut = true);

SequenceBuilder Sequence();

// Control (see TweenEngine).
bool Kill(TweenHandle h);
bool Complete(TweenHandle h);
int KillTweens(const TweenTarget& target, bool complete = false);
bool IsActive(TweenHandle h);
bool IsPlaying(TweenHandle h);
float Elapsed(TweenHandle h);
float Duration(TweenHandle h);
bool Goto(TweenHandle h, float t, bool play = false);
bool Play(TweenHandle h);
bool Pause(TweenHandle h);
bool Retarget(TweenHandle h, TweenValue newEnd, float newDuration);

}  // namespace Tweens
}  // namespace plat
