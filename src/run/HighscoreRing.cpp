/*
 * Animates a single ring's size by tweens. Expand reports its end through OnAnimationComplete,
 * while Contract ends silently, so a listener hears nothing from a ring that was shrunk.
 */
#include "run/HighscoreRing.hpp"

#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void HighscoreRing::OnCreate() {
  if (!_image) _image = plat::Ref<plat::Image>(object().GetComponent<plat::Image>());
  if (!_rectTransform) _rectTransform = plat::Ref<plat::RectTransform>(plat::RectTransform::Of(object()));
}

void HighscoreRing::SetColor(plat::Color color) {
  if (plat::Image* image = _image.get()) image->SetColor(color);
}

void HighscoreRing::Expand(float speed, float /*size*/) {
  plat::RectTransform* rect = _rectTransform.get();
  if (!rect) return;
  // `speed` is the tween's duration in seconds, so a larger value makes a slower ring.
  plat::Tweens::Size(rect, kExpandedSize, speed).OnComplete([this] { AnimationComplete(); });
}

void HighscoreRing::Contract(float stagger, float time) {
  plat::RectTransform* rect = _rectTransform.get();
  if (!rect) return;
  // The expansion writes the same size; left running, it would fight the shrink and still report
  // completion.
  plat::Tweens::KillTweens(rect);
  plat::Tweens::Size(rect, {0, 0}, time).Delay(stagger).Ease(plat::Ease::InQuad);
}

void HighscoreRing::AnimationComplete() { OnAnimationComplete.Raise(this); }

void HighscoreRing::ReadFields(const plat::FieldReader& r) {
  r.ReadRef("_image", _image);
  r.ReadRef("_rectTransform", _rectTransform);
}
