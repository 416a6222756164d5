#pragma once
// Sorts its object's subtree as one unit: the members are ordered among themselves, and the group
// is placed among its siblings by its own layer and order. Groups nest.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/render/SortingLayers.h"
#include "platform/scene/Component.h"

namespace plat {

class SortingGroup : public Component {
 public:
  const std::string& sortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(std::string_view name);  // unknown: drawn as Default, with a warning
  int sortingLayerRank() const { return layerRank_; }
  std::int32_t sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(std::int32_t order) { sortingOrder_ = order; }

  // Registers with the renderer; a subclass that overrides it must call this one.
  void OnConstructed() override;

 private:
  std::string Describe() const;
  std::string sortingLayer_ = "Default";
  int layerRank_ = SortingLayers::kDefaultRank;
  std::int32_t sortingOrder_ = 0;
};

}  // namespace plat
