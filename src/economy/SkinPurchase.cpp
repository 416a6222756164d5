/*
 * Reads a skin's price with its duplicate reward settings, and pays that reward on request.
 */
#include "economy/SkinPurchase.hpp"

#include "economy/Currency.hpp"
#include "platform/core/Log.h"
#include "platform/scene/Assets.h"

void SkinPurchase::GiveDuplicateReward() {
  if (!duplicateCurrency) {
    plat::Log::Warning("The skin purchase " + assetName() + " has no duplicateCurrency; no duplicate reward given");
    return;
  }
  duplicateCurrency->Add(duplicateReward);
}

void SkinPurchase::ReadFields(const plat::FieldReader& r) {
  // The base fields load first; the two duplicate fields extend the same record.
  RepeatPurchase::ReadFields(r);
  r.Read("duplicateReward", duplicateReward);
  r.ReadAsset("duplicateCurrency", duplicateCurrency);
}
