#pragma once
// Puts an object's renderers and canvas on one sorting layer and order, and passes the order on to
// the sorters below it. A nested sorter keeps the order it was authored with as its offset from the
// parent (captured the first time a parent sorts it), so sorting again gives the same result
// whatever happened before: parent order + offset, never an order that grows with each re-sort.
#include <cstdint>
#include <string>

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace plat {
class FieldReader;
class SpriteRenderer;
}  // namespace plat

class LayerSortingOrder : public plat::Component {
 public:
  plat::Event<> onChange;
  int sortingOrder = 0;
  std::string sortingLayer = "Default";

  // Sets sortingOrder and applies it here; with children, each nearest sorter below gets order + its
  // offset and passes it on.
  void SetSortingOrder(int order, bool children);
  void Apply(plat::SpriteRenderer& renderer) const;
  // The authored order this sorter adds to its parent's (fixed once read).
  int Offset();
  // Authored fields. "sortingOrder": a number or a name from the layer table.
  void ReadFields(const plat::FieldReader& r);

 private:
  void SortChildren(plat::Object& o, int order);
  bool _offsetCaptured = false;
  int _offset = 0;
};
