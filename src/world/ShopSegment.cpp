/*
 * Extends the base segment's entry: the base step runs first, then the optional sound, then the
 * doors open.
 */
#include "world/ShopSegment.hpp"

#include "platform/scene/Assets.h"
#include "presentation/RandomSound.hpp"

void ShopSegment::Enter() {
  LevelSegment::Enter();
  if (RandomSound* sound = _enterSound.get()) sound->Play();
  OpenAllDoors(true);
}

void ShopSegment::ReadFields(const plat::FieldReader& r) {
  LevelSegment::ReadFields(r);
  r.ReadRef("_enterSound", _enterSound);
}
