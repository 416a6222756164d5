#pragma once
// Pays one currency and receives another (eggs for gems).
#include "economy/RepeatPurchase.hpp"

class Currency;

class CurrencyExchangePurchase : public RepeatPurchase {
 public:
  Currency* givenCurrency = nullptr;
  int amountGiven = 0;

  // Adds amountGiven of givenCurrency.
  void BoughtPurchase() override;
  // Also false without a currency to give: paying for nothing is no purchase.
  bool CanBuy() override;

  void ReadFields(const plat::FieldReader& r) override;
};
