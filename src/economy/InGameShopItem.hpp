#pragma once
// An item of a shop room bought with in-game currency. Unlike a purchase info it is a plain record
// owned by whatever offers it.
#include "economy/Price.hpp"
#include "platform/core/Event.h"

class InGameShopItem {
 public:
  plat::Event<> OnBuy;
  Price price;

  virtual ~InGameShopItem() = default;

  // Virtual operations, in slot order.
  virtual bool CanBuy() { return true; }
  virtual void GiveItem() = 0;

  // Gives the item (then OnBuy) only when it can be bought and the price was actually paid. A
  // short currency runs its own refusal path and nothing is given. Whether it was bought.
  bool Buy();

 protected:
  InGameShopItem() = default;
};
