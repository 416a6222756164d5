#pragma once
// The lit ring on the floor where a revive puts the snake: one in front of every kept doorway and
// one at the centre of the first room. It lights up while the continue screen waits and fades out
// when the revived snake is back.
#include "platform/core/Handle.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "snake/IReviveAnimation.hpp"

namespace plat {
class FieldReader;
}

class ReviveGroundIndicator : public plat::Component, public IReviveAnimation {
 public:
  static constexpr float kFadeTime = 0.2f;

  plat::Ref<plat::ParticleSystem> particles;       // may be absent
  plat::Ref<plat::SpriteRenderer> groundRenderer;  // its alpha shows the spot
  plat::ObjectRef reviveSpot;
  plat::ObjectRef reviveSpotParticles;

  // The indicator is turned with its doorway; this turns the spot and its particles back by the same
  // angle (degrees), so they keep their own orientation.
  void SetRotation(float angle);
  void PlayReviveAnimation() override;
  void AfterReviveAnimationDone(plat::Vec3 newPos) override;

  // particles, groundRenderer, reviveSpot, reviveSpotParticles: {"ref"}.
  void ReadFields(const plat::FieldReader& r);
};
