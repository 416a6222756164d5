#pragma once
// A purchase that can be bought any number of times at a fixed price.
#include "economy/Price.hpp"
#include "economy/PurchaseInfo.hpp"

class RepeatPurchase : public PurchaseInfo {
 public:
  Price _price;

  Price* GetPrice() override { return &_price; }

  // "_price": the price's record.
  void ReadFields(const plat::FieldReader& r) override;
};
