/*
 * Keeps the collected flag in player preferences and not in the asset, so each query reads the
 * stored value: id "a" is looked up under "tip_a".
 */
#include "run/DealOrTip.hpp"

#include "platform/prefs/PlayerPrefs.h"

// A tip never stored reads as the default 0 and so counts as not collected.
bool DealOrTip::Collected() const { return plat::PlayerPrefs::GetInt(GetId(), 0) == 1; }

void DealOrTip::SetCollected(bool collected) { plat::PlayerPrefs::SetInt(GetId(), collected ? 1 : 0); }

bool DealOrTip::Collect() {
  SetCollected(true);
  return Collected();
}

void DealOrTip::ReadFields(const plat::FieldReader& r) {
  r.Read("id", _id);
  if (_id.empty()) r.Error("id", "a tip needs an id: its collected flag is stored under it");
  r.Read("header", header.term);
  r.Read("contentTemplate", contentTemplate);
  if (const nlohmann::json* calculator = r.Raw("weightCalculator")) {
    if (calculator->is_object())
      weightCalculator.ReadFields(r.Nested(*calculator, "weightCalculator"));
    else
      r.Error("weightCalculator", "expected a record");
  }
}
