/*
 * Registers the group with the renderer on construction and resolves its layer name to a rank as
 * the name is set, so sorting needs no string lookups.
 */
#include "platform/render/SortingGroup.h"

#include "platform/render/Renderer.h"
#include "platform/scene/Object.h"

namespace plat {

std::string SortingGroup::Describe() const {
  Object* o = objectRef().PeekUntilReleased();
  return "the sorting group of \"" + (o ? o->name() : std::string()) + "\"";
}

void SortingGroup::SetSortingLayer(std::string_view name) {
  sortingLayer_ = std::string(name);
  layerRank_ = SortingLayers::Resolve(name, Describe());
}

void SortingGroup::OnConstructed() { Renderer::Track(*this); }

}  // namespace plat
