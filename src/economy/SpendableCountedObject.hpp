#pragma once
// A counted object that can be spent: amounts never go below zero, and spending more than there is
// is refused (OnCannotAfford) without changing anything.
#include "economy/CountedObject.hpp"

class SpendableCountedObject : public CountedObject {
 public:
  plat::Event<CountedObject&> OnCannotAfford;

  // Negative amounts count as 0; the result stays within [0, INT_MAX].
  bool Add(int amount) override;
  // False (and OnCannotAfford) when there is less than `amount`; negative amounts count as 0.
  bool Remove(int amount) override;
  // A spend of `amount` was refused (here, or by a button that checked first): the trace gets
  // "OnCannotAfford" with what was asked and owned, then OnCannotAfford is raised. Nothing changes.
  void RefuseSpend(int amount);
  // Spends everything.
  void Reset();
  // max(n, 0).
  static int SetNullValue(int n) { return n < 0 ? 0 : n; }

 protected:
  SpendableCountedObject() = default;

 private:
  static int ClampToBalance(std::int64_t value);
};
