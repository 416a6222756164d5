#include "content/PurchaseContent.hpp"

namespace content {

void RegisterPurchaseContent(plat::Engine&) {}

plat::Object* AddEggExchangeButton(plat::Object&) { return nullptr; }

}  // namespace content
