#pragma once
// The game's purchase records (the egg exchange and the other priced offers) and the buttons that
// buy them.
namespace plat {
class Engine;
class Object;
}  // namespace plat

namespace content {

// Registers the purchase asset types and the purchase button templates.
void RegisterPurchaseContent(plat::Engine& engine);

// A button under `parent` that buys eggs for gems through the egg exchange, showing its price.
plat::Object* AddEggExchangeButton(plat::Object& parent);

}  // namespace content
