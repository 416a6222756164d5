/*
 * Reads the base element's fields, then the reference to the key.
 */
#include "world/Keys.hpp"

#include "platform/scene/Assets.h"
#include "run/DoorKey.hpp"

void Keys::ReadFields(const plat::FieldReader& r) {
  LevelElement::ReadFields(r);
  r.ReadRef("doorKey", doorKey);
}
