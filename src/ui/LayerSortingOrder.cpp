/*
 * Puts a sorting layer and order on one object's sprite renderers and canvas and, on request,
 * carries the order down to sorters below it. The walk leaves objects without a sorter unchanged
 * and stops on a branch at the first sorter, which continues from there with its own offset added.
 * ReadFields only stores the values; SetSortingOrder puts them to use.
 */
#include "ui/LayerSortingOrder.hpp"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Assets.h"
#include "platform/scene/LayerNames.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"

int LayerSortingOrder::Offset() {
  // Captured once, because SetSortingOrder overwrites sortingOrder; reading it afresh would add
  // the parent's order again at each pass.
  if (!_offsetCaptured) {
    _offsetCaptured = true;
    _offset = sortingOrder;
  }
  return _offset;
}

void LayerSortingOrder::Apply(plat::SpriteRenderer& renderer) const {
  renderer.SetSortingLayer(sortingLayer);
  renderer.SetSortingOrder(sortingOrder);
}

void LayerSortingOrder::SetSortingOrder(int order, bool children) {
  sortingOrder = order;
  for (plat::SpriteRenderer* r : object().GetComponents<plat::SpriteRenderer>()) Apply(*r);
  if (plat::Canvas* canvas = object().GetComponent<plat::Canvas>()) {
    canvas->SetSortingLayer(sortingLayer);
    canvas->SetSortingOrder(order);
  }
  // Listeners run before the children are sorted, so they may still see the old orders below.
  onChange.Raise();
  if (children)
    for (const auto& child : object().children()) SortChildren(*child, order);
}

void LayerSortingOrder::SortChildren(plat::Object& o, int order) {
  if (o.IsPendingDestroy()) return;
  // The nearest sorter on this branch takes over the rest of it.
  if (LayerSortingOrder* nested = o.GetComponent<LayerSortingOrder>()) {
    // A nested offset of 3 gives 103 under order 100, and 203 when the parent later moves to 200.
    nested->SetSortingOrder(order + nested->Offset(), true);
    return;
  }
  for (const auto& child : o.children()) SortChildren(*child, order);
}

void LayerSortingOrder::ReadFields(const plat::FieldReader& r) {
  std::int32_t order = sortingOrder;
  plat::ReadSortingOrder(r, "sortingOrder", order);
  sortingOrder = order;
  r.Read("sortingLayer", sortingLayer);
}
