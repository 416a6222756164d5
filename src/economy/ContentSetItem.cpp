/*
 * Reads the amount range that both kinds of reward line share; their own ReadFields call this
 * first.
 */
#include "economy/ContentSetItem.hpp"

#include "platform/scene/Assets.h"

void ContentSetItem::ReadFields(const plat::FieldReader& r) {
  r.Read("minGiven", minGiven);
  r.Read("maxGiven", maxGiven);
}
