/*
 * Scores a tracked currency: an offset of 10 gives 10, 11 or 12.
 */
#include "economy/TrackedCurrency.hpp"

#include "economy/PurchaseInfo.hpp"

int TrackedCurrency::GetPriority() const {
  if (!purchaseInfo) return priorityOffset;
  return priorityOffset + (purchaseInfo->CanAfford() ? 2 : 1);
}
