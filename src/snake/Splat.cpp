#include "snake/Splat.hpp"

#include "platform/core/Random.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"
#include "snake/SnakeStats.hpp"

void Splat::OnCreate() {
  if (!spriteRenderer) spriteRenderer = plat::Ref<plat::SpriteRenderer>(object().GetComponent<plat::SpriteRenderer>());
  // It appears once the head has left the cell: after one move time.
  const SnakeStats* stats = plat::FindFirst<SnakeStats>();
  const float delay = stats && stats->GetMoveTime() > 0 ? stats->GetMoveTime() : kDefaultMoveTime;
  transform().SetLocalScale({0, 0, 0});
  plat::Tweens::Scale(&object(), 1.0f, kGrowTime).Delay(delay).Ease(plat::Ease::OutBack);
  // Draws in this order: the picture, then the angle.
  plat::Random& random = plat::EngineRandom();
  if (!sprites.empty()) {
    const int i = random.Range(0, static_cast<int>(sprites.size()));
    if (plat::SpriteRenderer* r = spriteRenderer.get()) r->SetSprite(sprites[static_cast<std::size_t>(i)]);
  }
  const float angle = random.Range(0.0f, 360.0f);
  transform().SetLocalEulerAngles({0, 0, angle});
}
