/*
 * Plays the "+n" popup as up to three parallel tweens, for scale, fade and rise. ShowCount counts
 * the parts it starts and PartDone counts them down, so the object goes when the last one ends,
 * whichever that is.
 */
#include "run/PickupUICountText.hpp"

#include <string>

#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/AnimationTimingData.hpp"
#include "ui/ColorSwatch.hpp"

void PickupUICountText::OnCreate() {
  if (!_text) _text = plat::Ref<plat::Text>(object().GetComponent<plat::Text>());
  if (!rectTransform) rectTransform = plat::Ref<plat::RectTransform>(plat::RectTransform::Of(object()));
}

void PickupUICountText::SetColor(const ColorSwatch* swatch) {
  plat::Text* text = _text.get();
  if (!text || !swatch) return;
  // The fade may already be under way: keep its alpha.
  text->SetColor(swatch->color.WithAlpha(text->color().a));
}

// With T = 1 s the scale ends at 0.3 s, the fade runs from 0.8 to 1 s and the rise ends at 1 s. A
// missing text or rect leaves out its part and its count; the scale part is there in any case, so
// the object still gets removed.
void PickupUICountText::ShowCount(int count) {
  const float t = timingData ? timingData->time() : 1.0f;
  plat::Text* text = _text.get();
  plat::RectTransform* rect = rectTransform.get();
  if (text) text->SetText("+" + std::to_string(count));
  _partsRunning = 0;
  auto done = [this] { PartDone(); };

  transform().SetLocalScale({0, 0, 0});
  ++_partsRunning;
  plat::Tweens::Scale(object(), 1.0f, 0.3f * t).Ease(plat::Ease::OutBack).OnComplete(done);
  if (text) {
    ++_partsRunning;
    plat::Tweens::Fade(text, 0, 0.2f * t).Delay(0.8f * t).OnComplete(done);
  }
  if (rect) {
    ++_partsRunning;
    plat::Tweens::AnchorPosY(rect, rect->anchoredPosition().y + kRise, t).OnComplete(done);
  }
}

// Destroying on an earlier part would cut off the tweens still running.
void PickupUICountText::PartDone() {
  if (--_partsRunning <= 0) plat::Destroy(&object());
}

void PickupUICountText::ReadFields(const plat::FieldReader& r) {
  r.ReadRef("_text", _text);
  r.ReadRef("rectTransform", rectTransform);
  r.ReadAsset("timingData", timingData);
}
