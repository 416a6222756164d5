#pragma once
// Knows how to check, charge and deliver one kind of purchase paid with an in-game currency. A
// purchase info is a data asset: it and its OnBuy listeners live for the process.
#include "platform/core/Event.h"
#include "platform/scene/Assets.h"

class Price;

class PurchaseInfo : public plat::DataAsset {
 public:
  // Raised after every purchase made through Buy(), once it was paid and delivered.
  plat::Event<> OnBuy;

  // Virtual operations, in slot order.
  // Delivers what was bought (nothing in the base).
  virtual void BoughtPurchase() {}
  // Pays the price when it has a currency; whether it was paid (a price without one charges nothing).
  virtual bool SpendCurrency();
  virtual bool CanAfford();
  virtual bool CanBuy() { return true; }
  // The price this purchase charges (none reads as free).
  virtual Price* GetPrice() = 0;

  // Checks, pays, delivers, then raises OnBuy. Refused (false: nothing charged, nothing raised)
  // when the player cannot afford it or it cannot be bought (again); also false when the payment
  // itself is refused.
  bool Buy();
  // What the player owns of the price's currency (0 without one).
  int GetCurrentPriceCurrencyAmount();
};
