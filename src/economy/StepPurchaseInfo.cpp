/*
 * Hands resetting and reading to the stepping price, which keeps the step.
 */
#include "economy/StepPurchaseInfo.hpp"

#include "platform/scene/Assets.h"

void StepPurchaseInfo::ResetPrice() { _price.ResetStep(); }

void StepPurchaseInfo::ReadFields(const plat::FieldReader& r) { Price::ReadRecord(r, "_price", _price); }
