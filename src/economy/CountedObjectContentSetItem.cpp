/*
 * Draws one amount for a single currency and takes its icon from the registered graphics.
 */
#include "economy/CountedObjectContentSetItem.hpp"

#include "economy/CountedObjectGraphics.hpp"
#include "economy/CountedObjectGraphicsManager.hpp"
#include "economy/Currency.hpp"
#include "platform/core/Random.h"
#include "platform/scene/Assets.h"

std::vector<ContentItem> CountedObjectContentSetItem::GetContentItems() {
  const int amount = plat::EngineRandom().Range(minGiven, maxGiven);
  // A range of 0 to 3 draws 0, 1 or 2; a 0 ends here, so no empty reward reaches the bundle.
  if (amount <= 0) return {};
  ContentItem item;
  item.amount = amount;
  item.reward = countedObject;
  return {item};
}

plat::SpritePtr CountedObjectContentSetItem::GetIcon() {
  const CountedObjectGraphics* g = CountedObjectGraphicsManager::FindFor(countedObject);
  // Covers a missing currency, manager or entry alike: the line then has no icon.
  return g ? g->icon40 : nullptr;
}

void CountedObjectContentSetItem::ReadFields(const plat::FieldReader& r) {
  ContentSetItem::ReadFields(r);
  r.ReadAsset("countedObject", countedObject);
}
