/*
 * Adds the entry sound and the opening of the doorways to the base room's enter step, which runs
 * first.
 */
#include "world/PuzzleSegment.hpp"

#include "platform/scene/Assets.h"
#include "presentation/RandomSound.hpp"

void PuzzleSegment::Enter() {
  LevelSegment::Enter();
  if (RandomSound* sound = _enterSound.get()) sound->Play();
  OpenAllDoors(true);
}

void PuzzleSegment::ReadFields(const plat::FieldReader& r) {
  LevelSegment::ReadFields(r);
  r.ReadRef("_enterSound", _enterSound);
}
