/*
 * Registers the component with the renderer on construction and stores a layer's name and resolved
 * rank together, so the rank used for sorting follows the latest name set.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/render/Renderer.h"
#include "platform/scene/Object.h"

namespace plat {

std::string SpriteRenderer::Describe() const {
  Object* o = objectRef().PeekUntilReleased();
  return "the sprite renderer of \"" + (o ? o->name() : std::string()) + "\"";
}

void SpriteRenderer::SetSortingLayer(std::string_view name) {
  sortingLayer_ = std::string(name);
  layerRank_ = SortingLayers::Resolve(name, Describe());
}

void SpriteRenderer::OnConstructed() { Renderer::Track(*this); }

}  // namespace plat
