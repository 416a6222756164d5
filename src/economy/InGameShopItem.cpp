/*
 * Runs a purchase with payment as the last check, so an unavailable item costs nothing.
 */
#include "economy/InGameShopItem.hpp"

bool InGameShopItem::Buy() {
  if (!CanBuy() || !price.SpendCurrency()) return false;
  GiveItem();
  OnBuy.Raise();
  return true;
}
