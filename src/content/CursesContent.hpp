#pragma once
// The curses of the game scene: the manager with the curses to draw from, the designers' key, the
// curse sounds, the world effects (tint, clouds, shakes on the main camera) and the manager that
// puts them on while a curse lasts.
namespace plat {
class Object;
}  // namespace plat

namespace content {

// On `root`, after the level (whose main camera the effects follow).
void AddCurses(plat::Object& root);

}  // namespace content
