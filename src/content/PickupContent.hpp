#pragma once
// The run's pickups and score displays: the key, grow and gem tokens with their particles, the
// on-screen currency feedback, the score counter and logo, the gem fountain and the new-best
// celebration.
namespace plat {
class Engine;
class Object;
}  // namespace plat

namespace content {

// The templates of the flying icons and counters, the fountain's gems and the new-best rings (files
// under templates/screens), and the dump's view of the score on screen.
void RegisterPickupTemplates(plat::Engine& engine);

// The score counter, the logo that gives way to it, and the gem fountain, under the interface root.
void AddScoreDisplays(plat::Object& uiRoot);

// Completes the new-best celebration `effect` of an end-of-run screen made from its file: the
// sparkles' look and colour, and the caption in the current language.
void FinishHighscoreEffect(plat::Object& effect);

}  // namespace content
