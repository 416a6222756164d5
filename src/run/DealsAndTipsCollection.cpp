#include "run/DealsAndTipsCollection.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "run/DealOrTip.hpp"

int DealsAndTipsCollection::GetCollectionSize() { return static_cast<int>(dealsAndTips.size()); }

int DealsAndTipsCollection::GetCollectedAmount() {
  return static_cast<int>(
      std::count_if(dealsAndTips.begin(), dealsAndTips.end(), [](DealOrTip* t) { return t && t->Collected(); }));
}

ICollectable* DealsAndTipsCollection::GetRandomCollectable() {
  // Weights are read once: a weight follows live amounts, and the top and the ties must agree.
  std::vector<std::pair<DealOrTip*, float>> weighed;
  for (DealOrTip* t : dealsAndTips) {
    if (!t) continue;
    const float w = t->GetWeight();
    // A weight that is not a number never wins, but it must not leave the top without an entry either.
    weighed.emplace_back(t, std::isnan(w) ? -std::numeric_limits<float>::infinity() : w);
  }
  if (weighed.empty()) {
    plat::Log::Warning("DealsAndTipsCollection " + assetName() + " has no entries: no tip to show");
    return nullptr;
  }
  float top = weighed.front().second;
  for (const auto& [tip, weight] : weighed) top = std::max(top, weight);
  std::vector<DealOrTip*> best;
  for (const auto& [tip, weight] : weighed)
    if (weight >= top) best.push_back(tip);
  return best[static_cast<std::size_t>(plat::EngineRandom().Range(0, static_cast<int>(best.size())))];
}

void DealsAndTipsCollection::ReadFields(const plat::FieldReader& r) {
  const nlohmann::json* list = r.Raw("dealsAndTips");
  if (!list) return;
  if (!list->is_array()) return r.Error("dealsAndTips", "expected a list of {\"asset\": name}");
  dealsAndTips.clear();
  for (const nlohmann::json& entry : *list) {
    DealOrTip* tip = nullptr;
    const nlohmann::json wrapped{{"entry", entry}};
    r.Nested(wrapped, "dealsAndTips").ReadAsset("entry", tip);
    if (tip) dealsAndTips.push_back(tip);
  }
}
