/*
 * Reads the room spacing, keeping the current value when the new one is below 1.
 */
#include "world/LevelManagerSettings.hpp"

void LevelManagerSettings::ReadFields(const plat::FieldReader& r) {
  int spacing = levelSpacing;
  r.Read("levelSpacing", spacing);
  if (spacing < 1) return r.Error("levelSpacing", "expected a distance of at least 1");
  levelSpacing = spacing;
}
