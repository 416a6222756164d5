/*
 * Adds a factor to the snake's speed modifier and subtracts the same factor on Remove, so _factor
 * must not change in between. Without a snake or its stats, both do nothing.
 */
#include "mods/PermaModifySpeed.hpp"

#include "platform/scene/Assets.h"
#include "snake/SnakeMover.hpp"
#include "snake/SnakeStats.hpp"

namespace {
SnakeStats* StatsOf(const plat::Ref<SnakeMover>& mover) {
  SnakeMover* snake = mover.get();
  return snake ? snake->GetSnakeStats() : nullptr;
}
}  // namespace

void PermaModifySpeed::Apply() {
  if (SnakeStats* stats = StatsOf(snakeMover)) stats->AddToSpeedModifier(_factor);
}

void PermaModifySpeed::Remove() {
  if (SnakeStats* stats = StatsOf(snakeMover)) stats->AddToSpeedModifier(-_factor);
}

void PermaModifySpeed::ReadFields(const plat::FieldReader& r) { r.Read("_factor", _factor); }
