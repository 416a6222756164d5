#pragma once
// A reward bundle: lines of currency amounts and collection splits, drawn once per process into a
// shuffled list of rewards that GiveReward pays out.
#include <optional>
#include <vector>

#include "economy/CollectionContentSetItem.hpp"
#include "economy/ContentItem.hpp"
#include "economy/CountedObjectContentSetItem.hpp"
#include "platform/scene/Assets.h"

class ContentSet : public plat::DataAsset {
 public:
  std::vector<CollectionContentSetItem> _collectionContent;
  std::vector<CountedObjectContentSetItem> _countedObjectContent;

  // The collection lines followed by the currency lines.
  const std::vector<ContentSetItem*>& GetPossibleRewards();
  // Draws once; later calls give the same list.
  const std::vector<ContentItem>& CalculateRewardedContent();
  // The drawn list, with each amount added to its currency.
  const std::vector<ContentItem>& GiveReward();
  // The drawn list; none (with an error line) before anything was drawn.
  const std::vector<ContentItem>* GetRewardedContent() const;

  void ReadFields(const plat::FieldReader& r) override;

 private:
  std::vector<ContentSetItem*> _combinedContent;
  bool _combinedBuilt = false;
  std::optional<std::vector<ContentItem>> _rewardedContent;
};
