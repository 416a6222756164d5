#pragma once
// The price of a skin part, and what the player gets instead when an egg draws a part already owned.
#include "economy/RepeatPurchase.hpp"

class Currency;

class SkinPurchase : public RepeatPurchase {
 public:
  int duplicateReward = 0;
  Currency* duplicateCurrency = nullptr;

  // Adds duplicateReward of duplicateCurrency; skipped (with a warning) when no currency is set.
  void GiveDuplicateReward();

  void ReadFields(const plat::FieldReader& r) override;
};
