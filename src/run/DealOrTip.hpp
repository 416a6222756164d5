#pragma once
// One entry of the end screen's tips: a header, the interface template shown under it, and a weight
// that says how fitting it is right now. Its collected flag is stored under "tip_" + its id.
#include <string>

#include "economy/ICollectable.hpp"
#include "economy/IHaveUniqueId.hpp"
#include "platform/loc/LocalizedString.h"
#include "platform/scene/Assets.h"
#include "run/WeightCalculator.hpp"

class DealOrTip : public plat::DataAsset, public IHaveUniqueId, public ICollectable {
 public:
  static constexpr const char* TIP_PREFIX = "tip_";

  WeightCalculator weightCalculator;
  plat::LocalizedString header;
  std::string contentTemplate;  // the name of an interface template
  std::string _id;

  std::string GetId() const override { return TIP_PREFIX + _id; }
  bool Collected() const;
  void SetCollected(bool collected);
  bool Collect() override;
  bool IsCollected() override { return Collected(); }
  float GetWeight() const { return weightCalculator.GetWeight(); }

  // "id", "header" (a term), "contentTemplate", "weightCalculator" {"weightedItems": [...]}.
  void ReadFields(const plat::FieldReader& r) override;
};
