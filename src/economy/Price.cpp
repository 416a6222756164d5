/*
 * Answers affordability, payment and progress questions by comparing a cost with the amount held
 * of one currency. Payment, refusal and progress go through the virtual GetCostAmount, so a
 * subclass that overrides it changes them all together.
 */
#include "economy/Price.hpp"

#include <algorithm>
#include <cstdint>

#include "economy/Currency.hpp"
#include "frame/StringUtils.hpp"
#include "platform/scene/Assets.h"

std::string Price::ToString() const { return "price_" + (_currency ? _currency->GetId() : std::string()); }

int Price::GetCostAmount() const { return _amount; }

bool Price::SpendCurrency() {
  if (!_currency) return true;
  return _currency->Remove(GetCostAmount());
}

bool Price::CanAfford() const {
  if (!_currency) return true;
  return _currency->Amount() >= GetCostAmount();
}

void Price::RefuseSpend() const {
  if (_currency) _currency->RefuseSpend(GetCostAmount());
}

std::string Price::GetFormattedPrice() const {
  return Quillfen::Utils::StringUtils::FormatAsCoins(static_cast<float>(GetCostAmount()));
}

// The amount is stored before the event, so listeners that reread the price see the new value.
void Price::SetAmount(int amount) {
  _amount = amount;
  OnAmountUpdate.Raise();
}

float Price::GetProgress() const {
  if (!_currency) return 1;
  const int owned = _currency->Amount();
  // Nothing owned answers 0 before the cost is looked at. The zero-cost test below guards the
  // division; owning 30 of 120 gives 0.25.
  if (owned == 0) return 0;
  const int cost = GetCostAmount();
  if (cost == 0) return 1;
  return std::clamp(static_cast<float>(owned) / static_cast<float>(cost), 0.0f, 1.0f);
}

int Price::AmountRemainingToBuy() const {
  if (!_currency) return 0;
  // The subtraction is done in 64 bits so it can't overflow an int. A base amount of 500 with 120
  // owned leaves 380; with 700 owned, -200 becomes 0.
  const std::int64_t missing = static_cast<std::int64_t>(_amount) - _currency->Amount();
  return static_cast<int>(std::clamp<std::int64_t>(missing, 0, INT32_MAX));
}

void Price::ReadFields(const plat::FieldReader& r) {
  r.ReadAsset("_currency", _currency);
  r.Read("_amount", _amount);
}

void Price::ReadRecord(const plat::FieldReader& r, std::string_view field, Price& price) {
  const nlohmann::json* record = r.Raw(field);
  if (!record) return;
  if (!record->is_object()) return r.Error(field, "expected a price record");
  price.ReadFields(r.Nested(*record, field));
}
