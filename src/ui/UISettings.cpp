/*
 * Fills the defaults from an asset's fields. The strings are the field names looked up, so they
 * must match those in the asset.
 */
#include "ui/UISettings.hpp"

#include "ui/AnimationEasingData.hpp"
#include "ui/AnimationTimingData.hpp"

void UISettings::ReadFields(const plat::FieldReader& r) {
  r.ReadAsset("defaultTimingData", defaultTimingData);
  r.ReadAsset("defaultHideTimingData", defaultHideTimingData);
  r.ReadAsset("defaultEasingData", defaultEasingData);
  r.ReadAsset("defaultHideEasingData", defaultHideEasingData);
  r.Read("defaultYesSound", defaultYesSound);
  r.Read("defaultNoSound", defaultNoSound);
}
