/*
 * Slides its object once per Move call, while derived classes decide which event makes that call.
 */
#include "run/DeadMoveOffset.hpp"

#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "ui/AnimationTimingData.hpp"

// Done here and not in the constructor, where the derived class's Subscribe could not be reached
// yet.
void DeadMoveOffset::OnCreate() { Subscribe(); }

void DeadMoveOffset::OnDestroy() { Unsubscribe(); }

void DeadMoveOffset::Move() {
  // Read once: a timing with a random range draws anew on every read.
  const AnimationTimingData* timing = GetTimingData();
  const float time = timing->time();
  plat::TweenBuilder move;
  // Interface objects move by their anchored position, others by their local position with z
  // unchanged.
  if (plat::RectTransform* rect = plat::RectTransform::Of(object()))
    move = plat::Tweens::AnchorPos(rect, screenOffset, time);
  else
    move = plat::Tweens::LocalMove(&object(), {screenOffset.x, screenOffset.y, 0}, time);
  // Relative makes the offset a distance: from x 100, an offset of 20 ends at 120.
  move.Delay(timing->delay).Relative().Blendable();
  if (UsesRealTime()) move.RealTime();
  SetEaseOnTween(move);
  _move = move.handle();
}

void DeadMoveOffset::ReadFields(const plat::FieldReader& r) {
  BaseAnimation::ReadFields(r);
  r.Read("screenOffset", screenOffset);
}
