#pragma once
// Something the end screen's tip weighting can ask for a weight.
#include "economy/AboveOrBelow.hpp"

class IWeightable {
 public:
  virtual ~IWeightable() = default;
  // `bonus` when the condition (above or below `amount`) holds, else `penalty`.
  virtual float GetWeight(AboveOrBelow aboveOrBelow, float amount, float bonus, float penalty) = 0;
};
