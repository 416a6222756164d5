#include "content/PurchaseContent.hpp"

#include <string>

#include "content/EconomyContent.hpp"
#include "economy/ButtonCurrencyExchangePurchase.hpp"
#include "economy/CountedObjectGraphics.hpp"
#include "economy/CurrencyExchangePurchase.hpp"
#include "economy/PurchaseInfoButtonGraphic.hpp"
#include "economy/RepeatPurchase.hpp"
#include "economy/SinglePurchaseInfo.hpp"
#include "economy/SkinPurchase.hpp"
#include "economy/StepPurchaseInfo.hpp"
#include "frame/Layers.hpp"
#include "platform/core/Log.h"
#include "platform/loc/Loc.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/ButtonSounds.hpp"
#include "ui/ButtonDeniedReaction.hpp"
#include "ui/ButtonPunchScaleOnClick.hpp"

namespace content {

namespace {

constexpr plat::Vec2 kButtonSize{300, 110};
constexpr plat::Vec2 kIconSize{60, 60};
constexpr int kCostFontSize = 60;
constexpr plat::Color kButtonColor = plat::Color::FromBytes(0x2F, 0x8F, 0x5B);
constexpr plat::Color kTextColor{1, 1, 1, 1};
// A stand-alone widget sorts with the top bar's neighbours, above the run's screens.

plat::Object& Child(plat::Object& parent, const char* name, plat::Vec2 size, plat::Vec2 position) {
  plat::ObjectRef o = plat::CreateObject(name, &parent);
  o->SetLayer(parent.layer());
  plat::RectTransform& rect = plat::RectTransform::Ensure(*o);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return *o;
}

plat::Text& AddText(plat::Object& o, std::string text, int fontSize, plat::Alignment alignment) {
  plat::Text& t = o.AddComponent<plat::Text>(std::move(text));
  t.SetFont(plat::Loc::FontFor(plat::Loc::CurrentCode()));
  t.SetFontSize(fontSize);
  t.SetBold(true);
  t.SetWrap(false);
  t.SetBestFit(true);
  t.SetBestFitRange(fontSize / 2, fontSize);
  t.SetAlignment(alignment);
  t.SetColor(kTextColor);
  t.SetHitTestTarget(false);  // presses go to the button
  return t;
}

// The currency's icon from its graphics asset; a plain tinted square when the asset is missing.
void AddIcon(plat::Object& parent, const char* name, const char* graphicsAsset, plat::Vec2 position) {
  plat::Object& o = Child(parent, name, kIconSize, position);
  plat::Image& image = o.AddComponent<plat::Image>();
  image.SetHitTestTarget(false);
  if (const CountedObjectGraphics* g = plat::Assets::Load<CountedObjectGraphics>(graphicsAsset)) {
    image.SetSprite(g->GetSizedIcon(IconSizes::icon80));
    image.SetColor(g->iconColor);
  } else {
    image.SetSprite(plat::Sprites::White());
  }
}

// The parent itself when it is inside a canvas; otherwise a screen-space canvas made under it.
plat::Object& CanvasParent(plat::Object& parent) {
  if (parent.GetComponentInParent<plat::Canvas>(true)) return parent;
  plat::ObjectRef o = plat::CreateObject("EggExchangeCanvas", &parent);
  o->SetLayer(parent.layer());
  plat::RectTransform::Ensure(*o);
  plat::Canvas& canvas = o->AddComponent<plat::Canvas>();
  canvas.SetCameraName(Layers::kInterfaceCamera);
  canvas.SetSortingOrder(Layers::kOwnCanvas);
  return *o;
}

}  // namespace

plat::Object* AddEggExchangeButton(plat::Object& parent) {
  CurrencyExchangePurchase* exchange = plat::Assets::Load<CurrencyExchangePurchase>(kEggExchangeAsset);
  if (!exchange) {
    plat::Log::Warning(std::string("The egg exchange \"") + kEggExchangeAsset + "\" is missing; no exchange button");
    return nullptr;
  }
  plat::Object& button = Child(CanvasParent(parent), "ButtonEggExchange", kButtonSize, {0, 0});
  plat::Image& background = button.AddComponent<plat::Image>(plat::Sprites::Get("rounded_square"));
  background.SetColor(kButtonColor);  // the hit-test target of the button

  // "50 [gem] -> [egg]": the cost, what it is paid with and what it buys.
  plat::Object& cost = Child(button, "Cost", {110, 90}, {-88, 0});
  plat::Text& costText = AddText(cost, "", kCostFontSize, plat::Alignment::MiddleRight);
  AddIcon(button, "GemIcon", kGemsGraphicsAsset, {2, 0});
  AddText(Child(button, "Arrow", {50, 90}, {57, 0}), "\u2192", 48, plat::Alignment::MiddleCenter);
  AddIcon(button, "EggIcon", kEggsGraphicsAsset, {112, 0});

  ButtonCurrencyExchangePurchase& purchase = button.AddComponent<ButtonCurrencyExchangePurchase>();
  purchase.currencyExchangePurchase = exchange;
  PurchaseInfoButtonGraphic& graphic = button.AddComponent<PurchaseInfoButtonGraphic>();
  graphic._purchaseButton = plat::Ref<PurchaseButton>(&purchase);
  graphic.costText = plat::Ref<plat::Text>(&costText);

  ButtonPunchScaleOnClick& punch = button.AddComponent<ButtonPunchScaleOnClick>();
  punch.scaleTo = {0.08f, 0.08f, 0};
  button.AddComponent<ButtonDeniedReaction>();
  button.AddComponent<ButtonSounds>();
  return &button;
}

}  // namespace content
