#include "mods/CharacterMod.hpp"

#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

void CharacterMod::AnimateIn() {
  transform().SetLocalPosition({0, kAnimateInFrom, 0});
  plat::Tweens::LocalMove(object(), {0, kRestHeight, 0}, kAnimateInTime);
}
