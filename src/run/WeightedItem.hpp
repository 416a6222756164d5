#pragma once
// One condition of a tip's weight: a counted object (or a weighing component in the scene) above or
// below an amount gives a bonus, otherwise a penalty.
#include "economy/AboveOrBelow.hpp"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

class IWeightable;
namespace plat {
class FieldReader;
}

struct WeightedItem {
  IWeightable* _weightableItem = nullptr;           // an asset that can weigh (a counted object)
  plat::Ref<plat::Component> _weightableComponent;  // or a scene component with a weighing neighbour
  AboveOrBelow _aboveOrBelow = AboveOrBelow::Above;
  float _amount = 0;
  float _bonusIfFulfilled = 0;
  float _penaltyIfUnfulfilled = 0;

  // The weighing thing's answer; 0 when there is nothing that can weigh.
  float GetWeight() const;

  // "weightableItem" {"asset"}, "aboveOrBelow" ("Above" | "Below" or 0 | 1), "amount", "bonusIfFulfilled",
  // "penaltyIfUnfulfilled".
  void ReadFields(const plat::FieldReader& r);
};
