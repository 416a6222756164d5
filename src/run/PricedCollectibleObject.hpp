#pragma once
// A pickup with a price, for pickups sold in a room; it collects like any other.
#include "platform/scene/Assets.h"
#include "run/CollectibleObject.hpp"

class PricedCollectibleObject : public CollectibleObject {
 public:
  int price = 10;

  // CollectibleObject's fields and price.
  void ReadFields(const plat::FieldReader& r) override {
    CollectibleObject::ReadFields(r);
    r.Read("price", price);
  }

 protected:
  PricedCollectibleObject() = default;
};
