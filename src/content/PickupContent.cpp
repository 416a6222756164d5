#include "content/PickupContent.hpp"

namespace content {

void RegisterPickupContent(plat::Engine&) {}

GameCurrencyPickups* AddGameCurrencyPickups(plat::Object&) { return nullptr; }

void AddScoreDisplays(plat::Object&) {}

HighscoreEffect* AddHighscoreEffect(plat::Object&) { return nullptr; }

}  // namespace content
