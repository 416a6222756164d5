#include "economy/PurchaseInfo.hpp"

#include "economy/Currency.hpp"
#include "economy/Price.hpp"

bool PurchaseInfo::SpendCurrency() {
  Price* price = GetPrice();
  if (!price || !price->GetCurrency()) return true;
  return price->SpendCurrency();
}

bool PurchaseInfo::CanAfford() {
  const Price* price = GetPrice();
  return !price || price->CanAfford();
}

bool PurchaseInfo::Buy() {
  if (!CanAfford() || !CanBuy()) return false;
  // A payment refused after all (a kind that checks more at payment) must not deliver for free.
  if (!SpendCurrency()) return false;
  BoughtPurchase();
  OnBuy.Raise();
  return true;
}

int PurchaseInfo::GetCurrentPriceCurrencyAmount() {
  const Price* price = GetPrice();
  return price && price->GetCurrency() ? price->GetCurrency()->Amount() : 0;
}
