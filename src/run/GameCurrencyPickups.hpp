#pragma once
// On-screen feedback for currency picked up in the world: a "+n" counter where the pickup was and
// n icons flying one by one from there to the currency's place in the top bar. Gems and eggs have
// feedback; any other currency has none. Other pickups (a grow token's "+10") show the counter alone.
#include <optional>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Routine.h"

class ColorSwatch;
class Currency;
class PickupUICountText;
class PickupUIIndicator;
namespace plat {
class Canvas;
class FieldReader;
class RectTransform;
}  // namespace plat

class GameCurrencyPickups : public plat::Component {
 public:
  static constexpr float kIconInterval = 0.1f;
  static constexpr float kCounterRaise = 50;

  const Currency* gems = nullptr;
  const Currency* eggs = nullptr;
  plat::Ref<plat::RectTransform> gemsArea;  // where the flying icons end
  plat::Ref<plat::RectTransform> eggsArea;
  plat::TemplateRef gemsIconTemplate;  // a PickupUIIndicator
  plat::TemplateRef eggsIconTemplate;
  const ColorSwatch* gemColor = nullptr;
  const ColorSwatch* eggColor = nullptr;
  plat::TemplateRef countTextTemplate;  // a PickupUICountText
  plat::Ref<plat::Canvas> canvas;
  plat::Ref<plat::RectTransform> rectTransform;  // its own rectangle; found on its object if not set

  // gems, eggs, gemColor, eggColor {"asset"}; gemsIconTemplate, eggsIconTemplate, countTextTemplate
  // (template names); gemsArea, eggsArea, canvas, rectTransform {"ref"}.
  void ReadFields(const plat::FieldReader& r);

  void OnCreate() override;
  void ShowInGameCurrencyPickup(plat::Vec3 worldPosition, const Currency* currency, int amount);
  // The "+n" counter in `color` over the world position, as every pickup shows it (traced as
  // "PickupCount"); false when the position is not on this rectangle's canvas.
  bool ShowPickupCount(plat::Vec3 worldPosition, int amount, const ColorSwatch* color);

 private:
  // The world position in the copies' anchored space (this rectangle's centre), or none.
  std::optional<plat::Vec2> AnchoredPosition(plat::Vec3 worldPosition) const;
  void ShowCountAt(plat::Vec2 position, int amount, const ColorSwatch* color);
  plat::Task SpawnIcons(plat::TemplateRef iconTemplate, plat::Vec2 position, plat::Ref<plat::RectTransform> area,
                        int amount);
};
