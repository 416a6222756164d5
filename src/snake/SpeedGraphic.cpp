/*
 * Switches the running effect on and off from the two speed events of SnakeStats and turns it to
 * the direction of travel. _isActive makes a repeated event do nothing. The rotation is set on
 * activation as well as on a direction change, so the effect starts out facing the right way.
 */
#include "snake/SpeedGraphic.hpp"

#include <numbers>

#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"
#include "snake/SnakeMover.hpp"
#include "snake/SnakeStats.hpp"

void SpeedGraphic::OnStart() {
  if (!_snakeStats) _snakeStats = plat::Ref<SnakeStats>(plat::FindFirst<SnakeStats>());
  if (!_snakeMover) _snakeMover = plat::Ref<SnakeMover>(plat::FindFirst<SnakeMover>());
  if (SnakeStats* stats = _snakeStats.get()) {
    stats->OnDoubleSpeed.Subscribe(this, &SpeedGraphic::Activate);
    stats->OnRegularSpeed.Subscribe(this, &SpeedGraphic::Deactivate);
  }
  // _isActive starts true, so this first call is not skipped: the sprite fades to _offColor and
  // the particles stop.
  Deactivate();
}

void SpeedGraphic::OnDestroy() {
  if (SnakeStats* stats = _snakeStats.PeekUntilReleased()) {
    stats->OnDoubleSpeed.Unsubscribe(this, &SpeedGraphic::Activate);
    stats->OnRegularSpeed.Unsubscribe(this, &SpeedGraphic::Deactivate);
  }
}

void SpeedGraphic::Activate() {
  if (_isActive) return;
  _isActive = true;
  if (plat::ParticleSystem* particles = _particles.get()) particles->Play();
  if (plat::SpriteRenderer* sprite = _sprite.get()) {
    // A fade still running would fight the new one over the colour.
    plat::Tweens::KillTweens(sprite);
    plat::Tweens::Color(sprite, _onColor, kOnTime);
  }
  UpdateToRotation();
}

void SpeedGraphic::Deactivate() {
  if (!_isActive) return;
  _isActive = false;
  if (plat::SpriteRenderer* sprite = _sprite.get()) {
    plat::Tweens::KillTweens(sprite);
    plat::Tweens::Color(sprite, _offColor, kOffTime);
  }
  if (plat::ParticleSystem* particles = _particles.get()) particles->Stop();
}

void SpeedGraphic::DirectionChange() {
  OnDirectionChange.Raise();
  UpdateToRotation();
}

void SpeedGraphic::UpdateToRotation() {
  transform().SetLocalEulerAngles({0, 0, _directionInDegress});
  // The particles take radians and an angle 90 degrees less: 90 gives 0, 180 gives pi/2.
  if (plat::ParticleSystem* particles = _particles.get())
    particles->startRotation = plat::FloatRange((_directionInDegress - 90.0f) * std::numbers::pi_v<float> / 180.0f);
}
