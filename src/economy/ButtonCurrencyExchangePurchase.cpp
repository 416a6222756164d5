/*
 * Connects a purchase button to the currency exchange named in its record, which the base class
 * receives as its initial purchase.
 */
#include "economy/ButtonCurrencyExchangePurchase.hpp"

#include "economy/CurrencyExchangePurchase.hpp"
#include "platform/scene/Assets.h"

PurchaseInfo* ButtonCurrencyExchangePurchase::GetInitialPurchaseInfo() { return currencyExchangePurchase; }

void ButtonCurrencyExchangePurchase::ReadFields(const plat::FieldReader& r) {
  PurchaseButton::ReadFields(r);
  r.ReadAsset("currencyExchangePurchase", currencyExchangePurchase);
}
