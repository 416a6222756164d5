/*
 * Null-tolerant helpers that toasts use to fill, copy and animate their parts.
 */
#include "mods/ToastParts.hpp"

#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void ToastParts::SetNativeSprite(plat::Image* image, const plat::SpritePtr& sprite) {
  if (!image) return;
  image->SetSprite(sprite);
  // An empty sprite has no size to take, so the image keeps its current one.
  if (sprite) image->SetNativeSize();
}

void ToastParts::CopySprite(const plat::Image* from, plat::Image* to) {
  if (from && to) SetNativeSprite(to, from->sprite());
}

void ToastParts::CopyText(const plat::Text* from, plat::Text* to) {
  if (from && to) to->SetText(from->text());
}

void ToastParts::Punch(plat::RectTransform* container) {
  if (!container) return;
  // Completing the old tweens brings the scale to its end value first; a punch started halfway
  // through another would otherwise settle at the wrong size.
  plat::Tweens::KillTweens(&container->object(), true);
  plat::Tweens::PunchScale(container->object(), {kPunch, kPunch, kPunch}, kPunchTime, kPunchVibrato, 1);
}
