/*
 * Turns two lists of reward lines into one shuffled list of rewards and pays it out. GiveReward
 * goes through CalculateRewardedContent, which keeps its draw in _rewardedContent, so a list shown
 * beforehand is the one that gets paid. The draw happens once, but each call of GiveReward adds
 * the amounts to the currencies.
 */
#include "economy/ContentSet.hpp"

#include <string>

#include "economy/Currency.hpp"
#include "frame/QuillfenExtensions.hpp"
#include "platform/core/Log.h"

namespace {

// A missing field, or one that is not a list, leaves `out` as it was. A bad entry is reported
// under its index, such as _collectionContent[2], and skipped while the others still load.
template <class Item>
void ReadItems(const plat::FieldReader& r, const char* field, std::vector<Item>& out) {
  const nlohmann::json* list = r.Raw(field);
  if (!list) return;
  if (!list->is_array()) return r.Error(field, "expected a list of records");
  out.clear();
  for (std::size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& entry = (*list)[i];
    const std::string where = std::string(field) + "[" + std::to_string(i) + "]";
    if (!entry.is_object()) {
      r.Error(where, "expected a record");
      continue;
    }
    Item item;
    item.ReadFields(r.Nested(entry, where));
    out.push_back(item);
  }
}

}  // namespace

const std::vector<ContentSetItem*>& ContentSet::GetPossibleRewards() {
  if (!_combinedBuilt) {
    // These pointers lead into the two line vectors, so adding or removing lines can leave them
    // dangling. ReadFields refills the vectors and then drops this cache for that reason.
    for (auto& item : _collectionContent) _combinedContent.push_back(&item);
    for (auto& item : _countedObjectContent) _combinedContent.push_back(&item);
    _combinedBuilt = true;
  }
  return _combinedContent;
}

const std::vector<ContentItem>& ContentSet::CalculateRewardedContent() {
  if (_rewardedContent) return *_rewardedContent;
  std::vector<ContentItem> items;
  for (CollectionContentSetItem& line : _collectionContent) {
    plat::Log::Info(std::to_string(line.minGiven) + "/" + std::to_string(line.maxGiven));
    for (const ContentItem& item : line.GetContentItems()) items.push_back(item);
  }
  for (CountedObjectContentSetItem& line : _countedObjectContent)
    for (const ContentItem& item : line.GetContentItems()) items.push_back(item);
  // Without the shuffle, collection rewards would come before the currency ones in every bundle.
  QuillfenExtensions::Shuffle(items);
  _rewardedContent = std::move(items);
  return *_rewardedContent;
}

const std::vector<ContentItem>& ContentSet::GiveReward() {
  const std::vector<ContentItem>& items = CalculateRewardedContent();
  for (const ContentItem& item : items)
    if (item.reward) item.reward->Add(item.amount);
  return items;
}

// Reads without drawing, so asking too early cannot fix the bundle's contents.
const std::vector<ContentItem>* ContentSet::GetRewardedContent() const {
  if (!_rewardedContent) {
    plat::Log::Error("You should probably run GiveReward first");
    return nullptr;
  }
  return &*_rewardedContent;
}

void ContentSet::ReadFields(const plat::FieldReader& r) {
  ReadItems(r, "_collectionContent", _collectionContent);
  ReadItems(r, "_countedObjectContent", _countedObjectContent);
  _combinedContent.clear();
  _combinedBuilt = false;
}
