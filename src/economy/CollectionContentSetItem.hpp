#pragma once
// A reward line that splits a drawn total over a few random members of a collection.
#include "economy/ContentSetItem.hpp"

class CountedObjectCollection;

class CollectionContentSetItem : public ContentSetItem {
 public:
  int minItemSplit = 0;
  int maxItemSplit = 0;
  CountedObjectCollection* collection = nullptr;
  plat::SpritePtr icon;

  // Draws the total in [minGiven, maxGiven) and the number of shares in [minItemSplit,
  // maxItemSplit) (at most one per member); each share goes to a different random member. The
  // shares add up to at most the total; a share of 0 gives no item.
  std::vector<ContentItem> GetContentItems() override;
  plat::SpritePtr GetIcon() override { return icon; }

  // One share: with giveRemaining all that is left, otherwise a draw in [1, left) (1 when only 1
  // is left, 0 when nothing is), taken from what is left.
  int GetSplitAmount(bool giveRemaining);
  int AmountToGive() const { return _amountToGive; }

  void ReadFields(const plat::FieldReader& r) override;

 private:
  int _amountToGive = 0;
};
