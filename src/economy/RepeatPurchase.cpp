/*
 * Loads the fixed price from the asset's nested record.
 */
#include "economy/RepeatPurchase.hpp"

#include "platform/scene/Assets.h"

void RepeatPurchase::ReadFields(const plat::FieldReader& r) { Price::ReadRecord(r, "_price", _price); }
