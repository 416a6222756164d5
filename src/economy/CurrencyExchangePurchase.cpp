/*
 * Delivers an exchange by adding a fixed amount to one currency; the rest of the buying comes from
 * RepeatPurchase.
 */
#include "economy/CurrencyExchangePurchase.hpp"

#include "economy/Currency.hpp"
#include "platform/core/Log.h"
#include "platform/scene/Assets.h"

void CurrencyExchangePurchase::BoughtPurchase() {
  if (givenCurrency) givenCurrency->Add(amountGiven);
}

bool CurrencyExchangePurchase::CanBuy() {
  // Checked before the base rules, because BoughtPurchase gives nothing without a currency and the
  // buyer would pay for no return.
  if (givenCurrency) return RepeatPurchase::CanBuy();
  plat::Log::Warning("The exchange " + assetName() + " has no givenCurrency; it cannot be bought");
  return false;
}

void CurrencyExchangePurchase::ReadFields(const plat::FieldReader& r) {
  RepeatPurchase::ReadFields(r);
  r.ReadAsset("givenCurrency", givenCurrency);
  r.Read("amountGiven", amountGiven);
  if (!givenCurrency) r.Error("givenCurrency", "must name the currency the exchange gives");
}
