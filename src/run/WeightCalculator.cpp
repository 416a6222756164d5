/*
 * Adds up the weights of a list of items and fills that list from a data record; an empty list
 * weighs 0.
 */
#include "run/WeightCalculator.hpp"

#include "platform/scene/Assets.h"

float WeightCalculator::GetWeight() const {
  float sum = 0;
  for (const WeightedItem& item : weightedItems) sum += item.GetWeight();
  return sum;
}

void WeightCalculator::ReadFields(const plat::FieldReader& r) {
  const nlohmann::json* items = r.Raw("weightedItems");
  // A missing key or a wrong type keeps the current list. Once a real list is found it replaces
  // the old one, and bad entries are skipped.
  if (!items) return;
  if (!items->is_array()) return r.Error("weightedItems", "expected a list");
  weightedItems.clear();
  for (const nlohmann::json& entry : *items) {
    if (!entry.is_object()) {
      r.Error("weightedItems", "expected a record per entry");
      continue;
    }
    WeightedItem item;
    item.ReadFields(r.Nested(entry, "weightedItems"));
    weightedItems.push_back(item);
  }
}
