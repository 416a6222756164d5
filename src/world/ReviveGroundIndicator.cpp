/*
 * Shows and hides the marked revive spot by fading the ground sprite and running the particles.
 * PlayReviveAnimation and AfterReviveAnimationDone are the two ends of one cycle, and each skips a
 * reference that is not set.
 */
#include "world/ReviveGroundIndicator.hpp"

#include "platform/scene/Assets.h"
#include "platform/tween/Tweens.h"

void ReviveGroundIndicator::SetRotation(float angle) {
  for (const plat::ObjectRef& spot : {reviveSpot, reviveSpotParticles})
    if (plat::Object* o = spot.get()) {
      plat::Vec3 e = o->transform().localEulerAngles();
      // Relative to the current angle, so calls add up: 90 twice turns the spot by -180.
      e.z -= angle;
      o->transform().SetLocalEulerAngles(e);
    }
}

void ReviveGroundIndicator::PlayReviveAnimation() {
  if (plat::SpriteRenderer* r = groundRenderer.get()) plat::Tweens::Fade(r, 1.0f, kFadeTime);
  if (plat::ParticleSystem* p = particles.get()) p->Play();
}

void ReviveGroundIndicator::AfterReviveAnimationDone(plat::Vec3) {
  if (plat::ParticleSystem* p = particles.get()) p->Stop();
  if (plat::SpriteRenderer* r = groundRenderer.get()) plat::Tweens::Fade(r, 0.0f, kFadeTime);
}

void ReviveGroundIndicator::ReadFields(const plat::FieldReader& r) {
  r.ReadRef("particles", particles);
  r.ReadRef("groundRenderer", groundRenderer);
  r.ReadRef("reviveSpot", reviveSpot);
  r.ReadRef("reviveSpotParticles", reviveSpotParticles);
}
