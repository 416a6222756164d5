#pragma once
// A button that buys a currency exchange (eggs for gems). The exchange itself delivers.
#include "economy/PurchaseButton.hpp"

class CurrencyExchangePurchase;

class ButtonCurrencyExchangePurchase : public PurchaseButton {
 public:
  CurrencyExchangePurchase* currencyExchangePurchase = nullptr;  // data assets live for the process

  void PurchaseBought() override {}
  PurchaseInfo* GetInitialPurchaseInfo() override;
};
