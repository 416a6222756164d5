/*
 * Turns a world position into a point on this rectangle and spawns feedback there.
 * ShowInGameCurrencyPickup picks the icon, target area and colour for the currency, shows the
 * counter at once and leaves the icons to a routine; ShowPickupCount shares the conversion and the
 * counter but starts no icons. Both give up when the position cannot be converted. The copies
 * become children of this object.
 */
#include "run/GameCurrencyPickups.hpp"

#include "economy/Currency.hpp"
#include "frame/Trace.hpp"
#include "platform/render/Camera.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "run/PickupUICountText.hpp"
#include "run/PickupUIIndicator.hpp"
#include "ui/ColorSwatch.hpp"
#include "ui/UiFields.hpp"

namespace {

// Creates a copy of `t` as a child of `parent`, anchored at the parent's centre, at `anchored`.
plat::Object* SpawnAt(const plat::TemplateRef& t, plat::Object& parent, plat::Vec2 anchored) {
  if (!t) return nullptr;
  plat::ObjectRef copy = plat::Spawn(t, parent.transform().position(), {}, &parent);
  if (!copy) return nullptr;
  plat::RectTransform& rect = plat::RectTransform::Ensure(*copy);
  // With both anchors at the middle, the position counts from the parent's centre, which is the
  // space AnchoredPosition returns.
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetAnchoredPosition(anchored);
  return copy.get();
}

}  // namespace

void GameCurrencyPickups::OnCreate() {
  if (!rectTransform) rectTransform = plat::Ref<plat::RectTransform>(plat::RectTransform::Of(object()));
  if (!canvas) canvas = plat::Ref<plat::Canvas>(object().GetComponentInParent<plat::Canvas>());
}

void GameCurrencyPickups::ShowInGameCurrencyPickup(plat::Vec3 worldPosition, const Currency* currency, int amount) {
  if (!currency || amount <= 0) return;
  plat::TemplateRef icon;
  plat::Ref<plat::RectTransform> area;
  const ColorSwatch* color = nullptr;
  // Currencies are matched by address, so the caller must pass the very asset set in gems or eggs;
  // another object with equal contents falls through to the return.
  if (currency == gems) {
    icon = gemsIconTemplate;
    area = gemsArea;
    color = gemColor;
  } else if (currency == eggs) {
    icon = eggsIconTemplate;
    area = eggsArea;
    color = eggColor;
  } else {
    return;
  }
  const std::optional<plat::Vec2> position = AnchoredPosition(worldPosition);
  if (!position) return;
  ShowCountAt(*position, amount, color);
  // The point is converted once, so later icons start where the pickup was seen even if the camera
  // has moved since.
  plat::StartRoutine(*this, SpawnIcons(icon, *position, area, amount));
}

// Converts in two steps, world to local and then local to centre-based. In a rectangle 200 wide
// with its pivot on the left edge the centre lies at x = 100, so a local x of 130 becomes 30.
std::optional<plat::Vec2> GameCurrencyPickups::AnchoredPosition(plat::Vec3 worldPosition) const {
  const plat::RectTransform* rect = rectTransform.get();
  if (!rect) return std::nullopt;
  const plat::Canvas* c = canvas.get();
  const std::optional<plat::Vec2> local =
      rect->WorldToLocalInRect(worldPosition, nullptr, c ? c->rootCanvas().camera() : nullptr);
  if (!local) return std::nullopt;
  // The copies are anchored at this rectangle's centre; `local` is measured from its pivot.
  return *local - rect->rect().center();
}

// The amount is not checked here, unlike in ShowInGameCurrencyPickup, so zero or a negative number
// reaches the counter as it is.
bool GameCurrencyPickups::ShowPickupCount(plat::Vec3 worldPosition, int amount, const ColorSwatch* color) {
  const std::optional<plat::Vec2> position = AnchoredPosition(worldPosition);
  if (!position) return false;
  ShowCountAt(*position, amount, color);
  return true;
}

void GameCurrencyPickups::ShowCountAt(plat::Vec2 position, int amount, const ColorSwatch* color) {
  plat::Object* counter = SpawnAt(countTextTemplate, object(), position + plat::Vec2(0, kCounterRaise));
  PickupUICountText* text = counter ? counter->GetComponent<PickupUICountText>() : nullptr;
  if (text) {
    text->ShowCount(amount);
    text->SetColor(color);
  }
  // Written even when no counter came up, with shown false, so the trace tells a failed display
  // from a pickup that was not reported.
  Trace::Write("PickupCount", {{"amount", amount}, {"shown", text != nullptr}});
}

// The parameters are copies because the routine runs on after the caller has returned.
plat::Task GameCurrencyPickups::SpawnIcons(plat::TemplateRef iconTemplate, plat::Vec2 position,
                                           plat::Ref<plat::RectTransform> area, int amount) {
  for (int i = 0; i < amount; ++i) {
    // Waiting comes first, so the icons trail the counter: an amount of 3 spawns them at about
    // 0.1, 0.2 and 0.3 s.
    co_await plat::WaitSeconds{kIconInterval};
    plat::Object* copy = SpawnAt(iconTemplate, object(), position);
    // A failed spawn costs one icon; the loop carries on with the rest.
    if (!copy) continue;
    if (PickupUIIndicator* indicator = copy->GetComponent<PickupUIIndicator>()) indicator->animateToRect(area.get());
  }
}

void GameCurrencyPickups::ReadFields(const plat::FieldReader& r) {
  r.ReadAsset("gems", gems);
  r.ReadAsset("eggs", eggs);
  r.ReadRef("gemsArea", gemsArea);
  r.ReadRef("eggsArea", eggsArea);
  UiFields::ReadTemplate(r, "gemsIconTemplate", gemsIconTemplate);
  UiFields::ReadTemplate(r, "eggsIconTemplate", eggsIconTemplate);
  r.ReadAsset("gemColor", gemColor);
  r.ReadAsset("eggColor", eggColor);
  UiFields::ReadTemplate(r, "countTextTemplate", countTextTemplate);
  r.ReadRef("canvas", canvas);
  r.ReadRef("rectTransform", rectTransform);
}
