/*
 * Turns a world height into a draw order and writes it to the renderer and sorting group of the
 * component's own object. OnStart runs UpdateSorting, which asks GetSortingOrder, which feeds the
 * target's height to OrderFor. Nothing here runs again later, so a move after the start needs
 * another UpdateSorting call.
 */
#include "world/NotRuntimeSorting.hpp"

#include <cmath>
#include <limits>

#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Assets.h"

plat::Object* NotRuntimeSorting::GetTarget() const {
  plat::Object* t = _target.get();
  return t ? t : &object();
}

std::int32_t NotRuntimeSorting::OrderFor(float worldY, int extraOffset) {
  // nearbyint rounds halves to even in the default rounding mode (2.5 -> 2, 3.5 -> 4).
  const double row = std::isfinite(worldY) ? std::nearbyint(static_cast<double>(worldY)) : 0.0;
  // In double, so a huge height cannot overflow: offset 3 at y 2.5 gives 3 - 20 * 2 = -37.
  const double order = static_cast<double>(extraOffset) - STEPPING_PER_UNIT * row;
  constexpr double lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
  // Converting a double outside the 32-bit range is undefined, hence the clamp first.
  return static_cast<std::int32_t>(order < lo ? lo : order > hi ? hi : order);
}

std::int32_t NotRuntimeSorting::GetSortingOrder() const {
  return OrderFor(GetTarget()->transform().position().y, extraOffset);
}

void NotRuntimeSorting::UpdateSorting() {
  const std::int32_t order = GetSortingOrder();
  plat::SpriteRenderer* r = _renderer.Get(object());
  if (r && r->sortingOrder() != order) r->SetSortingOrder(order);
  plat::SortingGroup* g = _group.Get(object());
  if (g && g->sortingOrder() != order) g->SetSortingOrder(order);
}

void NotRuntimeSorting::OnStart() { UpdateSorting(); }

void NotRuntimeSorting::ReadFields(const plat::FieldReader& r) {
  r.Read("extraOffset", extraOffset);
  r.ReadRef("_target", _target);
}
