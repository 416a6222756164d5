/*
 * Grows the first snake mover found by one on each G press.
 */
#include "snake/DevGrowKey.hpp"

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "snake/SnakeMover.hpp"

void DevGrowKey::OnUpdate() {
  if (!plat::KeyDown(plat::Key::G)) return;
  if (SnakeMover* mover = plat::FindFirst<SnakeMover>()) mover->Grow(1);
}
