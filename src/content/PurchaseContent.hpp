#pragma once
// The game's purchase records (the egg exchange and the other priced offers) and the buttons that
// buy them.
namespace plat {
class Engine;
class Object;
}  // namespace plat

namespace content {

// Purchase assets (data/<path>.json).
// Eggs for gems, bought through AddEggExchangeButton.
inline constexpr const char* kEggExchangeAsset = "economy/purchase/EggExchange";
// The gem price of a revive: it steps up with each revive of a run (the game manager resets it).
inline constexpr const char* kRevivePurchaseAsset = "economy/purchase/Revive";

// A button under `parent` that buys eggs for gems through the egg exchange, showing its cost, a gem
// and an egg. The button object is named "ButtonEggExchange" (about 300 x 110 canvas units); a
// click the player cannot pay is refused with the usual denied feedback. Under a parent outside
// any canvas it brings its own screen-space canvas. Returns the button object, or nullptr when the
// exchange asset is missing.
plat::Object* AddEggExchangeButton(plat::Object& parent);

}  // namespace content
