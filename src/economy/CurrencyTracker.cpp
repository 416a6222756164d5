/*
 * Snapshots the amounts of the listed currencies at start and compares them with the live amounts
 * on request.
 */
#include "economy/CurrencyTracker.hpp"

#include <cstdint>

#include "economy/Currency.hpp"

void CurrencyTracker::OnStart() {
  _startValues.clear();
  for (const TrackedCurrency& t : currencyTypesToTrack)
    if (t.currency) _startValues.emplace_back(t, t.currency->Amount());
}

std::vector<TrackedCurrency> CurrencyTracker::GetCurrenciesThatGained() const {
  std::vector<TrackedCurrency> gained;
  for (const auto& [tracked, recorded] : _startValues) {
    const int now = tracked.currency->Amount();
    if (now <= recorded) continue;
    TrackedCurrency entry = tracked;
    // Widened before subtracting, since the difference of two ints can overflow; 130 against a
    // recorded 100 gives 30.
    entry.amountGained = CountedObject::ClampToInt(static_cast<std::int64_t>(now) - recorded);
    gained.push_back(entry);
  }
  return gained;
}
