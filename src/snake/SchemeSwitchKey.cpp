/*
 * Checks F2 once per frame and passes the translated toast text to ControlSchemeButton.
 */
#include "snake/SchemeSwitchKey.hpp"

#include "platform/input/Input.h"
#include "platform/loc/Loc.h"
#include "snake/ControlSchemeButton.hpp"

void SchemeSwitchKey::OnUpdate() {
  if (plat::KeyDown(plat::Key::F2))
    ControlSchemeButton::GoToNextSchemeAndSay(plat::Loc::Translate(ControlSchemeButton::kToastTerm));
}
