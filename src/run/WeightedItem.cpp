/*
 * Finds the object that can weigh, hands it the side, amount, bonus and penalty, and returns its
 * answer. The comparison is left to that object; ReadFields only loads the settings passed to it.
 */
#include "run/WeightedItem.hpp"

#include <string>

#include "economy/IWeightable.hpp"
#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"

float WeightedItem::GetWeight() const {
  IWeightable* weighs = _weightableItem;
  // The asset goes first. Without one, the referenced component is tried, then the components on
  // its object in order, and the first that implements IWeightable answers.
  if (!weighs) {
    if (plat::Component* c = _weightableComponent.get()) {
      weighs = dynamic_cast<IWeightable*>(c);
      if (!weighs)
        for (plat::Component* other : c->object().GetComponents<plat::Component>())
          if ((weighs = dynamic_cast<IWeightable*>(other))) break;
    }
  }
  return weighs ? weighs->GetWeight(_aboveOrBelow, _amount, _bonusIfFulfilled, _penaltyIfUnfulfilled) : 0.0f;
}

void WeightedItem::ReadFields(const plat::FieldReader& r) {
  plat::DataAsset* item = nullptr;
  r.ReadAsset("weightableItem", item);
  if (item) {
    // A failed cast leaves this null, so GetWeight turns to the component instead.
    _weightableItem = dynamic_cast<IWeightable*>(item);
    if (!_weightableItem) r.Error("weightableItem", "names an asset that cannot weigh");
  }
  // Integers are checked before the cast, so no value but 0 or 1 reaches the enum; a 2 is reported
  // and the current side stays.
  if (const nlohmann::json* side = r.Raw("aboveOrBelow")) {
    if (side->is_string() && *side == "Above")
      _aboveOrBelow = AboveOrBelow::Above;
    else if (side->is_string() && *side == "Below")
      _aboveOrBelow = AboveOrBelow::Below;
    else if (side->is_number_integer() && (*side == 0 || *side == 1))
      _aboveOrBelow = static_cast<AboveOrBelow>(side->get<int>());
    else
      r.Error("aboveOrBelow", "expected \"Above\" or \"Below\"");
  }
  r.Read("amount", _amount);
  r.Read("bonusIfFulfilled", _bonusIfFulfilled);
  r.Read("penaltyIfUnfulfilled", _penaltyIfUnfulfilled);
}
