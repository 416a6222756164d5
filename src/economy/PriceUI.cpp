/*
 * Draws whichever price _shown points to, the component's own until UpdatePrice redirects it.
 * Drawing and listening are separate: UpdateValues writes text and icon, while Listen ties redraws
 * to the shown price's amount event.
 */
#include "economy/PriceUI.hpp"

#include <string_view>

#include "economy/CountedObjectGraphics.hpp"
#include "economy/CountedObjectGraphicsManager.hpp"
#include "economy/Currency.hpp"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
const plat::ListenerKey kAmountKey("PriceUI.AmountUpdated");
}

std::string PriceUI::FormatText(const std::string& templateText, const std::string& formatted) {
  if (templateText.empty()) return formatted;
  constexpr std::string_view kPrice = "[[PRICE]]";
  std::string out = templateText;
  for (std::size_t at = out.find(kPrice); at != std::string::npos; at = out.find(kPrice, at + formatted.size()))
    out.replace(at, kPrice.size(), formatted);
  return out;
}

void PriceUI::OnStart() {
  _started = true;
  // Without a currency nothing is drawn here, so the text keeps its content until UpdatePrice or
  // an amount change.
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
    // Despite its name, _hideText hides the icon as well.
    if (icon) icon->SetEnabled(!_hideText);
  } else {
    // Replaces the whole text, template included.
    if (t) t->SetText("Free");
    if (icon) icon->SetEnabled(false);
  }
}

void PriceUI::UpdatePrice(Price& newPrice) {
  _shown = &newPrice;
  // Before the start step only the pointer is stored; OnStart then subscribes to whichever price
  // is current.
  if (_started) Listen();
  UpdateValues();
}

void PriceUI::Listen() {
  // Assigning the connection releases the previous one, so a price no longer shown stops causing
  // redraws.
  _amountConnection = _shown->OnAmountUpdate.Subscribe(this, kAmountKey, [this] { AmountUpdated(); });
}

void PriceUI::AmountUpdated() {
  plat::Log::Info("Price updated");
  UpdateValues();
}
