#pragma once
// The run's scene objects and screens: the game manager, the state controller, the end-of-run and
// pause screens with their buttons and tips, the top of the screen and the state-following HUD.
namespace plat {
class Engine;
class Object;
}  // namespace plat

namespace content {

// Registers the end-of-run and pause screen templates and the tips.
void RegisterRunTemplates(plat::Engine& engine);

// The run's managers under the scene root and its interface under `uiRoot`.
void AddRun(plat::Object& uiRoot);

}  // namespace content
