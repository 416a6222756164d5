#pragma once
// A reward line paid in one currency.
#include "economy/ContentSetItem.hpp"

class CountedObjectContentSetItem : public ContentSetItem {
 public:
  Currency* countedObject = nullptr;

  // One item of an amount drawn in [minGiven, maxGiven), or none when that is not above 0.
  std::vector<ContentItem> GetContentItems() override;
  // The currency's small icon.
  plat::SpritePtr GetIcon() override;

  void ReadFields(const plat::FieldReader& r) override;
};
