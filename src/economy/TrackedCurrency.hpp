#pragma once
// One currency a gains tracker watches, with the purchase it could pay for and a priority offset.
class Currency;
class PurchaseInfo;

class TrackedCurrency {
 public:
  Currency* currency = nullptr;
  PurchaseInfo* purchaseInfo = nullptr;
  int amountGained = 0;
  int priorityOffset = 0;

  // priorityOffset without a purchase; +1 when the purchase cannot be afforded, +2 when it can.
  int GetPriority() const;
};
