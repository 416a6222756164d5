/*
 * Writes the gem value of a repeat purchase into a text component.
 */
#include "run/DuplicateGemAmount.hpp"

#include <cmath>
#include <string>

#include "economy/Price.hpp"
#include "economy/RepeatPurchase.hpp"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"

void DuplicateGemAmount::OnCreate() {
  if (!_text) _text = plat::Ref<plat::Text>(object().GetComponent<plat::Text>());
}

// Dividing by 5.0 keeps the fraction for floor: a cost of 14 gives 2.8 and then 2, while a cost of
// 4 gives 0, shown as "+0".
int DuplicateGemAmount::DuplicateValue(int cost) { return static_cast<int>(std::floor(cost / 5.0)); }

void DuplicateGemAmount::UpdateText(RepeatPurchase* purchase) {
  plat::Text* text = _text.get();
  if (!text) return;
  const Price* price = purchase ? purchase->GetPrice() : nullptr;
  text->SetText(price ? "+" + std::to_string(DuplicateValue(price->GetCostAmount())) : std::string());
}
