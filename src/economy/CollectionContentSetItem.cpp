/*
 * Draws a total and hands it out in random shares to different members of a collection.
 * GetContentItems puts the total in _amountToGive and GetSplitAmount takes each share out of it,
 * so the shares depend on being drawn in order, with the last one taking the rest.
 */
#include "economy/CollectionContentSetItem.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "economy/CountedObjectCollection.hpp"
#include "platform/core/Random.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Assets.h"

std::vector<ContentItem> CollectionContentSetItem::GetContentItems() {
  if (!collection) return {};
  std::vector<Currency*> members = collection->GetCollectionArray();
  plat::Random& random = plat::EngineRandom();
  _amountToGive = random.Range(minGiven, maxGiven);
  // Capped at the member count because each pick is erased from the local list and the next pick
  // needs one left. With a split range of 2 to 4 and a single member, this is 1.
  const int shares = std::min(random.Range(minItemSplit, maxItemSplit), static_cast<int>(members.size()));
  std::vector<ContentItem> items;
  for (int i = 0; i < shares; ++i) {
    const int pick = random.Range(0, static_cast<int>(members.size()));
    Currency* member = members[static_cast<std::size_t>(pick)];
    members.erase(members.begin() + pick);
    const int amount = GetSplitAmount(i == shares - 1);
    // The share has already left the total here, so a null member uses up its share without an
    // item.
    if (amount <= 0 || !member) continue;
    ContentItem item;
    item.amount = amount;
    item.reward = member;
    items.push_back(item);
  }
  return items;
}

int CollectionContentSetItem::GetSplitAmount(bool giveRemaining) {
  if (giveRemaining) return std::exchange(_amountToGive, 0);
  // Nothing left: this share is empty rather than a unit the total never had.
  if (_amountToGive < 1) return 0;
  // The upper bound is excluded, so at least 1 stays behind whenever more than 1 is left: a total
  // of 10 in three shares can go 4, then 3 of the remaining 6, then the last 3.
  const int amount = plat::EngineRandom().Range(1, _amountToGive);
  _amountToGive -= amount;
  return amount;
}

void CollectionContentSetItem::ReadFields(const plat::FieldReader& r) {
  ContentSetItem::ReadFields(r);
  r.Read("minItemSplit", minItemSplit);
  r.Read("maxItemSplit", maxItemSplit);
  r.ReadAsset("collection", collection);
  std::string iconName;
  r.Read("icon", iconName);
  if (!iconName.empty()) {
    icon = plat::Sprites::Get(iconName);
    if (!icon) r.Error("icon", "names no sprite");
  }
}
