/*
 * Advances the shared ControlSchemes instance, if there is one, on F2.
 */
#include "snake/SchemeSwitchKey.hpp"

#include "platform/input/Input.h"
#include "snake/ControlSchemes.hpp"

void SchemeSwitchKey::OnUpdate() {
  if (!plat::KeyDown(plat::Key::F2)) return;
  if (ControlSchemes* schemes = ControlSchemes::script()) schemes->GoToNextScheme();
}
