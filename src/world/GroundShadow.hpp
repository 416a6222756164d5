#pragma once
// The shadow under a key's floor marker.
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class GroundShadow : public plat::Component {
 public:
  plat::SpriteRenderer* GetRenderer() const { return object().GetComponent<plat::SpriteRenderer>(); }
};
