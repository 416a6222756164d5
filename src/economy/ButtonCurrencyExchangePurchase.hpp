#pragma once
// A button that buys a currency exchange (eggs for gems). The exchange itself delivers.
#include "economy/PurchaseButton.hpp"

class CurrencyExchangePurchase;

namespace plat {
class FieldReader;
}

class ButtonCurrencyExchangePurchase : public PurchaseButton {
 public:
  CurrencyExchangePurchase* currencyExchangePurchase = nullptr;  // data assets live for the process

  // The button's fields, currencyExchangePurchase {"asset"}.
  void ReadFields(const plat::FieldReader& r) override;

  void PurchaseBought() override {}
  PurchaseInfo* GetInitialPurchaseInfo() override;
};
