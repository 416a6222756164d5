/*
 * Every balance change treats a negative amount as zero, computes in 64 bits and clamps the result
 * before SetAmount stores it.
 */
#include "economy/SpendableCountedObject.hpp"

#include <algorithm>
#include <climits>

#include "frame/Trace.hpp"

int SpendableCountedObject::ClampToBalance(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, 0, INT_MAX));
}

bool SpendableCountedObject::Add(int amount) {
  amount = SetNullValue(amount);
  // Widened before adding: INT_MAX + 1 would overflow an int, but here it clamps to INT_MAX.
  SetAmount(ClampToBalance(static_cast<std::int64_t>(Amount()) + amount));
  return true;
}

bool SpendableCountedObject::Remove(int amount) {
  amount = SetNullValue(amount);
  // An equal amount passes: 5 from 5 leaves 0, which Reset relies on.
  if (Amount() < amount) {
    RefuseSpend(amount);
    return false;
  }
  SetAmount(ClampToBalance(static_cast<std::int64_t>(Amount()) - amount));
  return true;
}

void SpendableCountedObject::RefuseSpend(int amount) {
  Trace::Write("OnCannotAfford", {{"currency", GetId()}, {"cost", amount}, {"owned", Amount()}});
  OnCannotAfford.Raise(*this);
}

void SpendableCountedObject::Reset() { Remove(Amount()); }
