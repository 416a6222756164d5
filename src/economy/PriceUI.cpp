/*
 * Draws a price into a text and an optional icon. The component points at either its own authored
 * price or one handed in later, and a single connection follows the amount of whichever is shown.
 * Every redraw goes through UpdateValues, which reads the price afresh.
 */
#include "economy/PriceUI.hpp"

#include <array>
#include <string_view>
#include <utility>

#include "economy/CountedObjectGraphics.hpp"
#include "economy/CountedObjectGraphicsManager.hpp"
#include "economy/Currency.hpp"
#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UiFields.hpp"

namespace {
const plat::ListenerKey kAmountKey("PriceUI.AmountUpdated");
}

std::string PriceUI::FormatText(const std::string& templateText, const std::string& formatted) {
  if (templateText.empty()) return formatted;
  constexpr std::string_view kPrice = "[[PRICE]]";
  std::string out = templateText;
  // The search resumes after the inserted text, so a token inside `formatted` can't loop forever.
  // "Buy [[PRICE]]!" with "50" matches at 4, becomes "Buy 50!" and continues from 6.
  for (std::size_t at = out.find(kPrice); at != std::string::npos; at = out.find(kPrice, at + formatted.size()))
    out.replace(at, kPrice.size(), formatted);
  return out;
}

void PriceUI::OnStart() {
  _started = true;
  // A price without a currency isn't drawn here, so the text keeps its authored content until a
  // later redraw.
  if (_shown->GetCurrency()) UpdateValues();
  if (_hideText)
    if (plat::Text* t = text.get()) t->SetEnabled(false);
  Listen();
}

void PriceUI::UpdateValues() {
  Price& p = *_shown;
  plat::Text* t = text.get();
  plat::Image* icon = image.get();
  if (t) t->SetText(FormatText(templateString, p.GetFormattedPrice()));
  if (Currency* currency = p.GetCurrency(); currency && icon) {
    // Without registered graphics the image is left as it is (the manager reports that once).
    if (const CountedObjectGraphics* g = CountedObjectGraphicsManager::FindFor(currency)) {
      icon->SetSprite(g->GetSizedIcon(iconSize));
      icon->SetColor(g->iconColor);
      icon->SetNativeSize();
    }
  }
  if (p.GetCostAmount() != 0) {
    if (icon) icon->SetEnabled(!_hideText);
  } else {
    // This replaces the formatted amount written above, template included.
    if (t) t->SetText("Free");
    if (icon) icon->SetEnabled(false);
  }
}

void PriceUI::UpdatePrice(Price& newPrice) {
  _shown = &newPrice;
  // Before the start step only the pointer changes; OnStart then subscribes to whichever price is
  // shown by that time.
  if (_started) Listen();
  UpdateValues();
}

void PriceUI::Listen() {
  // Assigning the connection drops the previous one, so the display follows one price at a time.
  _amountConnection = _shown->OnAmountUpdate.Subscribe(this, kAmountKey, [this] { AmountUpdated(); });
}

void PriceUI::AmountUpdated() {
  plat::Log::Info("Price updated");
  UpdateValues();
}

namespace {

constexpr std::array<std::pair<std::string_view, IconSizes>, 3> kIconSizes{
    {{"icon40", IconSizes::icon40}, {"icon80", IconSizes::icon80}, {"icon160", IconSizes::icon160}}};

}  // namespace

void PriceUI::ReadFields(const plat::FieldReader& r) {
  Price::ReadRecord(r, "price", price);
  r.ReadRef("text", text);
  r.ReadRef("image", image);
  r.Read("templateString", templateString);
  UiFields::ReadChoice(r, "iconSize", kIconSizes, iconSize);
  r.Read("_hideText", _hideText);
}
