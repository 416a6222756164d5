#pragma once
// The run's pickups and score displays: the key, grow and gem tokens with their particles, the
// on-screen currency feedback, the score counter and logo, the gem fountain and the new-best
// celebration.
namespace plat {
class Engine;
class Object;
}  // namespace plat
class GameCurrencyPickups;
class HighscoreEffect;

namespace content {

// The templates of the flying icons and counters, the fountain's gems and the new-best rings.
void RegisterPickupTemplates(plat::Engine& engine);

// The flying gem/egg icons and "+n" counters, on the top interface's canvas `topUi`.
GameCurrencyPickups* AddGameCurrencyPickups(plat::Object& topUi);

// The score counter, the logo that gives way to it, and the gem fountain, under the interface root.
void AddScoreDisplays(plat::Object& uiRoot);

// The new-best celebration (particles, rings, "New best!") inside the end-of-run screen `screen`.
HighscoreEffect* AddHighscoreEffect(plat::Object& screen);

}  // namespace content
