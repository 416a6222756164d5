/*
 * Reads the base cell's fields first, then the key reference.
 */
#include "world/Keys.hpp"

#include "platform/scene/Assets.h"

void Keys::ReadFields(const plat::FieldReader& r) {
  LevelElement::ReadFields(r);
  r.ReadRef("doorKey", doorKey);
}
