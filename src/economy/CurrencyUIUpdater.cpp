/*
 * Keeps a text label in step with a currency through its change events. StartCounting subscribes,
 * sets the icon and draws the first text; from then on each event runs UpdateText, which subtracts
 * the start amount and formats the rest. The start amount is 0 until TakeStartAmount records one,
 * and OnDestroy ends the subscriptions.
 */
#include "economy/CurrencyUIUpdater.hpp"

#include "economy/CountedObject.hpp"
#include "economy/CountedObjectGraphics.hpp"
#include "economy/CountedObjectGraphicsManager.hpp"
#include "frame/StringUtils.hpp"
#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

std::string CurrencyUIUpdater::FormatText(std::string_view templateText, std::int64_t amount) {
  const std::string coins = Quillfen::Utils::StringUtils::FormatAsCoins(static_cast<float>(amount));
  if (templateText.empty()) return coins;
  constexpr std::string_view kCoins = "[COINS]";
  std::string out(templateText);
  // The search resumes behind the inserted number, so inserted text is not scanned again. With
  // coins "5", "[COINS]/[COINS]" becomes "5/[COINS]", the search goes on at index 1, and the
  // result is "5/5".
  for (std::size_t at = out.find(kCoins); at != std::string::npos; at = out.find(kCoins, at + coins.size()))
    out.replace(at, kCoins.size(), coins);
  return out;
}

void CurrencyUIUpdater::OnStart() {
  if (startCountOnStart) StartCounting();
}

int CurrencyUIUpdater::GetZeroCoinCountValue() { return currency ? currency->Amount() : 0; }

void CurrencyUIUpdater::StartCounting() {
  if (!currency) {
    plat::Log::Warning("The currency label " + object().name() + " has no currency to show");
    return;
  }
  if (plat::Text* t = textComponent.get()) t->SetText(std::to_string(currency->Amount()));
  // OnEaseChange also fires for the steps of a running count-up, which an eased label needs; an
  // uneased one needs only changes of the real amount.
  if (easeText)
    currency->OnEaseChange.SubscribeOnce(this, &CurrencyUIUpdater::UpdateText);
  else
    currency->OnChange.SubscribeOnce(this, &CurrencyUIUpdater::UpdateText);
  if (countFromZero && !_startCurrencyAmountSet) TakeStartAmount();
  if (plat::Image* image = imageComponent.get()) {
    if (const CountedObjectGraphics* g = CountedObjectGraphicsManager::FindFor(currency)) {
      image->SetSprite(g->icon40);
      image->SetColor(g->iconColor);
      image->SetNativeSize();
    }
  }
  // Draws the label once now, since the events fire only on later changes.
  UpdateText(*currency);
}

// Hiding and the start amount follow the real amount; only the displayed number may be eased. With
// a start of 100, an amount of 130 shows 30 once easing ends. Spending down to 80 gives -20, so
// the start becomes 80 and the label settles at 0.
void CurrencyUIUpdater::UpdateText(CountedObject&) {
  if (!currency) return;
  const int amount = currency->Amount();
  if (_hideIfZero) SetShown(amount != 0);
  if (countFromZero && !_startCurrencyAmountSet) TakeStartAmount();
  // Spent below the start: count from here on.
  if (static_cast<std::int64_t>(amount) - _startCurrencyAmount < 0) TakeStartAmount();
  // The subtraction is done in 64 bits because the difference of two ints can exceed the int
  // range.
  const std::int64_t shown =
      static_cast<std::int64_t>(easeText ? currency->EaseAmount() : amount) - _startCurrencyAmount;
  if (plat::Text* t = textComponent.get()) t->SetText(FormatText(text, shown));
}

void CurrencyUIUpdater::OnDestroy() {
  if (!currency) return;
  // Both events are released without looking at easeText, so changing that flag after
  // StartCounting leaves no subscription behind.
  currency->OnEaseChange.Unsubscribe(this, &CurrencyUIUpdater::UpdateText);
  currency->OnChange.Unsubscribe(this, &CurrencyUIUpdater::UpdateText);
}

void CurrencyUIUpdater::TakeStartAmount() {
  // Goes through the virtual GetZeroCoinCountValue, so a subclass can choose a different start.
  _startCurrencyAmount = GetZeroCoinCountValue();
  _startCurrencyAmountSet = true;
}

// Switches the two components, not the whole object; UpdateText still writes the text while it is
// hidden.
void CurrencyUIUpdater::SetShown(bool shown) {
  if (plat::Text* t = textComponent.get()) t->SetEnabled(shown);
  if (plat::Image* image = imageComponent.get()) image->SetEnabled(shown);
}

void CurrencyUIUpdater::ReadFields(const plat::FieldReader& r) {
  r.ReadAsset("currency", currency);
  r.ReadRef("textComponent", textComponent);
  r.ReadRef("imageComponent", imageComponent);
  r.Read("easeText", easeText);
  r.Read("startCountOnStart", startCountOnStart);
  r.Read("text", text);
  r.Read("countFromZero", countFromZero);
  r.Read("_hideIfZero", _hideIfZero);
}
