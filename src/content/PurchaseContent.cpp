/*
 * Builds the egg exchange button in three steps: check that the exchange asset exists, find or
 * make a canvas for the button, then give its two pictures their currency icons. The check comes
 * first, so a missing exchange leaves neither a canvas nor a button behind.
 */
#include "content/PurchaseContent.hpp"

#include <string>

#include "content/EconomyContent.hpp"
#include "content/UiBuild.hpp"
#include "economy/CurrencyExchangePurchase.hpp"
#include "economy/RepeatPurchase.hpp"
#include "economy/SinglePurchaseInfo.hpp"
#include "economy/SkinPurchase.hpp"
#include "economy/StepPurchaseInfo.hpp"
#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace content {

namespace {

constexpr const char* kEggExchangeButtonTemplate = "screens/EggExchangeButton";
constexpr const char* kEggExchangeCanvasTemplate = "screens/EggExchangeCanvas";

// The currency's icon from its graphics asset on the button's picture `name`.
void SetIcon(plat::Object& button, const char* name, const char* graphicsAsset) {
  // A child that is absent or carries no picture is skipped without a message, so the names passed
  // in have to match the objects in the button's template.
  plat::Object* o = button.FindChild(name);
  if (plat::Image* image = o ? o->GetComponent<plat::Image>() : nullptr)
    ShowCurrencyIcon(*image, graphicsAsset, IconSizes::icon80);
}

// The parent itself when it is inside a canvas; otherwise a screen-space canvas made under it.
plat::Object& CanvasParent(plat::Object& parent) {
  if (parent.GetComponentInParent<plat::Canvas>(true)) return parent;
  return Screen(parent, kEggExchangeCanvasTemplate, "EggExchangeCanvas");
}

}  // namespace

plat::Object* AddEggExchangeButton(plat::Object& parent) {
  // The load serves only as a test that the asset exists; the purchase itself is not handed to the
  // button here.
  if (!plat::Assets::Load<CurrencyExchangePurchase>(kEggExchangeAsset)) {
    plat::Log::Warning(std::string("The egg exchange \"") + kEggExchangeAsset + "\" is missing; no exchange button");
    return nullptr;
  }
  plat::Object& button = Screen(CanvasParent(parent), kEggExchangeButtonTemplate, "ButtonEggExchange");
  SetIcon(button, "GemIcon", kGemsGraphicsAsset);
  SetIcon(button, "EggIcon", kEggsGraphicsAsset);
  return &button;
}

}  // namespace content
