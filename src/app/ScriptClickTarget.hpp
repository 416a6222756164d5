#pragma once
// Where an input script's `click NAME` presses: the centre of the topmost drawn interface element of
// that name (a hit-test target before any other graphic), in screen pixels, as the interface stands
// when the frame's input is read. The press then goes through the pointer like a player's, so
// whatever is drawn over the element gets it. None, with the reason, when no element of that name is
// drawn, it has no size on the screen, or its centre lies off the screen.
//
// A `click X Y` presses at its point.
//
// The trace gets "ScriptClick" for both: the point, the name, the object the pointer hits there, the
// overlay that holds that object, and "covered" when it is not the named element (nor part of it).
#include "platform/backend/headless/InputScriptInput.h"

namespace plat {
class Ui;
}

plat::ClickTarget FindScriptClickTarget(plat::Ui& ui, const plat::ScriptEvent& click);
