#pragma once
// The end screen's tips: the entry with the highest weight right now is shown (a random one among
// entries tied for the top).
#include <string>
#include <vector>

#include "economy/InGameCollection.hpp"

class DealOrTip;

class DealsAndTipsCollection : public InGameCollection {
 public:
  std::vector<DealOrTip*> dealsAndTips;  // data assets live for the process

  using InGameCollection::GetRandomCollectable;
  std::string GetName() override { return "Deals And Tips"; }
  int GetCollectionSize() override;
  int GetCollectedAmount() override;
  // One random entry among those with the highest weight; none (and a warning) when there is no entry.
  ICollectable* GetRandomCollectable() override;

  // "dealsAndTips": a list of {"asset": name} of DealOrTip records.
  void ReadFields(const plat::FieldReader& r) override;
};
