/*
 * Sets the tail's grow rate to 0.5, if there is a SnakeTailManager.
 */
#include "mods/DontGrowFromX.hpp"

#include "snake/SnakeTailManager.hpp"

void DontGrowFromX::Apply() {
  if (SnakeTailManager* tail = SnakeTailManager::script()) tail->SetGrowRate(kGrowRate);
}
