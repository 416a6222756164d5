/*
 * Raises the level's multiplier for the minimum number of exits; without a level or its stats,
 * nothing happens.
 */
#include "mods/MoreOpenDoors.hpp"

#include "world/LevelManager.hpp"
#include "world/LevelStats.hpp"

void MoreOpenDoors::Apply() {
  LevelManager* level = LevelManager::script();
  if (LevelStats* stats = level ? level->GetStats() : nullptr) stats->SetMinNumberOfExitsMultiplier(kExitsMultiplier);
}
