#pragma once
// Knows how to check, charge and deliver one kind of purchase paid with an in-game currency. The
// price and the kinds of purchase build on this base.
#include "platform/core/Event.h"
#include "platform/scene/Assets.h"

class PurchaseInfo : public plat::DataAsset {
 public:
  plat::Event<> OnBuy;

  // Virtual operations, in slot order (the price lookup joins with the prices).
  virtual void BoughtPurchase() {}
  virtual bool SpendCurrency() = 0;
  virtual bool CanAfford() = 0;
  virtual bool CanBuy() { return true; }
};
