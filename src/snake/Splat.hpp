#pragma once
// The mark the splat-trail power-up leaves in the cell the head just left: one of a few blots at a
// random angle that pops up once the head has moved on.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"

class Splat : public plat::Component {
 public:
  std::vector<plat::SpritePtr> sprites;
  plat::Ref<plat::SpriteRenderer> spriteRenderer;  // found on the same object if not set

  static constexpr float kGrowTime = 0.3f;
  static constexpr float kDefaultMoveTime = 0.21f;  // when the scene has no snake stats

  void OnCreate() override;
};
