#pragma once
// A tip's weight: the sum of its conditions' weights.
#include <vector>

#include "run/WeightedItem.hpp"

namespace plat {
class FieldReader;
}

class WeightCalculator {
 public:
  std::vector<WeightedItem> weightedItems;

  float GetWeight() const;

  // "weightedItems": a list of WeightedItem records.
  void ReadFields(const plat::FieldReader& r);
};
