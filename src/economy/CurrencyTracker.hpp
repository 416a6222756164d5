#pragma once
// Records the tracked currencies when its scene starts and tells which of them grew since.
#include <utility>
#include <vector>

#include "economy/TrackedCurrency.hpp"
#include "platform/scene/Component.h"

class CurrencyTracker : public plat::Component {
 public:
  std::vector<TrackedCurrency> currencyTypesToTrack;

  void OnStart() override;
  // In recording order: each entry whose currency is now above its recorded amount, with
  // amountGained = now - recorded.
  std::vector<TrackedCurrency> GetCurrenciesThatGained() const;

 private:
  std::vector<std::pair<TrackedCurrency, int>> _startValues;
};
