#pragma once
// What the power-up toasts share: pictures at their native size, copies of another toast's
// pictures and texts when one merges into another, and the punch of a restart.
#include "platform/render/Sprite.h"

namespace plat {
class Image;
class RectTransform;
class Text;
}  // namespace plat

class ToastParts {
 public:
  static constexpr float kPunch = 0.2f;  // scale added at the punch's height
  static constexpr float kPunchTime = 0.2f;
  static constexpr int kPunchVibrato = 10;

  static void SetNativeSprite(plat::Image* image, const plat::SpritePtr& sprite);
  static void CopySprite(const plat::Image* from, plat::Image* to);
  static void CopyText(const plat::Text* from, plat::Text* to);
  // Completes and removes the container's tweens, then punches its scale.
  static void Punch(plat::RectTransform* container);
};
