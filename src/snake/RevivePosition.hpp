#pragma once
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "snake/IReviveAnimation.hpp"

// Where a revive puts the snake, and what animates the spot (may be none, or gone).
struct RevivePosition {
  plat::Ref<plat::Component> reviveAnimationComponent;  // a component implementing IReviveAnimation
  plat::Vec3 worldPosition{};

  IReviveAnimation* reviveAnimation() const { return dynamic_cast<IReviveAnimation*>(reviveAnimationComponent.get()); }
};
