/*
 * Flies an icon to a target in world space while a routine times its pop, shrink and fade. The
 * move tweens run on their own beside the routine, which ends by destroying the object.
 */
#include "run/PickupUIIndicator.hpp"

#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void PickupUIIndicator::OnCreate() {
  if (!_rectTransform) _rectTransform = plat::Ref<plat::RectTransform>(plat::RectTransform::Of(object()));
  if (!_image) _image = plat::Ref<plat::Image>(object().GetComponent<plat::Image>());
}

void PickupUIIndicator::animateToRect(plat::RectTransform* rect) {
  plat::StartRoutine(*this, Flight(plat::Ref<plat::RectTransform>(rect)));
}

plat::Task PickupUIIndicator::Flight(plat::Ref<plat::RectTransform> target) {
  if (plat::RectTransform* end = target.get()) {
    // Read once at the start: a target that moves during the flight isn't followed. Different
    // easings on x and y bend the path into a curve.
    const plat::Vec3 to = end->transform().position();
    plat::Tweens::MoveX(object(), to.x, kFlightTime).Ease(plat::Ease::OutQuart);
    plat::Tweens::MoveY(object(), to.y, kFlightTime).Ease(plat::Ease::OutSine);
  }
  transform().SetLocalScale({0.4f, 0.4f, 0.4f});
  plat::Tweens::Scale(object(), 1.0f, 0.1f);
  co_await plat::WaitSeconds{0.1};
  plat::Tweens::Scale(object(), 0.3f, 0.3f).Ease(plat::Ease::OutQuint);
  co_await plat::WaitSeconds{0.25};
  // The fade starts about 0.35 s in and takes 0.1 s, so the icon is gone at about 0.45 s, shortly
  // before the 0.5 s move would end. Without an image it goes at once instead of staying on
  // screen.
  if (plat::Image* image = _image.get()) {
    plat::Tweens::Fade(image, 0, 0.1f).OnComplete([this] { plat::Destroy(&object()); });
  } else {
    plat::Destroy(&object());
  }
}

void PickupUIIndicator::ReadFields(const plat::FieldReader& r) {
  r.ReadRef("_rectTransform", _rectTransform);
  r.ReadRef("_image", _image);
}
