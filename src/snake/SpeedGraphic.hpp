#pragma once
// The running effect on the head: a glow that brightens while the snake runs, with particles blown
// out behind it, both turned to the direction of travel.
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "snake/RotationDetection.hpp"

class SnakeStats;
class SnakeMover;

class SpeedGraphic : public RotationDetection {
 public:
  plat::Ref<SnakeStats> _snakeStats;  // found in the scene if not set
  plat::Ref<SnakeMover> _snakeMover;  // found in the scene if not set
  plat::Ref<plat::ParticleSystem> _particles;
  plat::Ref<plat::SpriteRenderer> _sprite;
  plat::Color _offColor{1, 1, 1, 1};
  plat::Color _onColor{1, 1, 1, 1};

  void OnStart() override;
  void OnDestroy() override;
  void DirectionChange() override;

  void Activate();
  void Deactivate();
  void UpdateToRotation();
  bool IsActive() const { return _isActive; }

  static constexpr float kOnTime = 1.0f;
  static constexpr float kOffTime = 0.2f;

 private:
  bool _isActive = true;
};
