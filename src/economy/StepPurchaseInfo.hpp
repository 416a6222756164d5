#pragma once
// A purchase whose price rises with each purchase (the revive for gems). ResetPrice() starts the
// rise over; the game manager calls it at the start of every run.
#include "economy/PurchaseInfo.hpp"
#include "economy/SteppingPrice.hpp"

class StepPurchaseInfo : public PurchaseInfo {
 public:
  SteppingPrice _price;

  Price* GetPrice() override { return &_price; }
  // Stores 0 as the price's step.
  void ResetPrice();

  // "_price": the stepping price's record.
  void ReadFields(const plat::FieldReader& r) override;
};
