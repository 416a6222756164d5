#pragma once
// A shop item that is owned for good once bought (a skin part): it cannot be bought again.
#include "economy/InGameShopItem.hpp"

class PersistentInGameShopItem : public InGameShopItem {
 public:
  virtual bool HasBeenBought() = 0;
  bool CanBuy() override { return !HasBeenBought(); }

 protected:
  PersistentInGameShopItem() = default;
};
