/*
 * Moves the object from a captured origin onto the snake mover's position. The swing and duration
 * are drawn by ApplySettings, Refresh captures the origin and zeroes the clock, and each update
 * turns elapsed time into a ratio that UpdateToRatio maps to a position. OnComplete is raised only
 * after the final position is set.
 */
#include "world/SuckToCharacter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Random.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "snake/SnakeMover.hpp"

namespace {

// Penner's exponential ease-in with start 0, change 1 and duration 1.
float ExpoIn(float t) { return t == 0 ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)); }

}  // namespace

void SuckToCharacter::ApplySettings(float strength, int waves, bool useFixedStrength) {
  plat::Random& random = plat::EngineRandom();
  const float v = useFixedStrength ? 1.0f : random.Value();
  // Maps v from 0..1 to a swing from strength to -strength: strength 4 and v 0.25 give 2.
  _angleDistance = strength - v * strength * 2;
  // Whole multiples of pi make the cosine in UpdateToRatio zero at both ends, so the path starts
  // at the origin and ends on the snake.
  _angleAmount = std::numbers::pi_v<float> * static_cast<float>(random.Range(1, std::max(1, waves) + 1));
  _time = time.x + (time.y - time.x) * random.Value();
}

void SuckToCharacter::Refresh() {
  if (!_snakeMover) _snakeMover = plat::Ref<SnakeMover>(plat::FindFirst<SnakeMover>());
  _origPos = transform().position();
  _timePast = 0;
}

void SuckToCharacter::OnStart() {
  PauseableCustom::OnStart();
  Refresh();
}

void SuckToCharacter::UpdateWithPause() {
  _timePast += deltaTime;
  // A zero duration is over at once instead of dividing by zero.
  _ratio = _time > 0 ? _timePast / _time : 1.0f;
  if (_ratio >= 1) {
    _ratio = 1;
    UpdateToRatio();
    TriggerOnComplete();
  } else {
    UpdateToRatio();
  }
}

void SuckToCharacter::UpdateToRatio() {
  SnakeMover* snake = _snakeMover.get();
  if (!snake) return;
  const float e = ExpoIn(_ratio);
  const plat::Vec3 p = snake->transform().position();
  // Measured again on each call, so a snake that moves during the pull is still met.
  const plat::Vec3 d{p.x - _origPos.x, p.y - _origPos.y, p.z - _origPos.z};
  // The angle is taken from the y axis, so (cos, -sin) is perpendicular to d: d (3, 4) gives (0.8,
  // -0.6).
  const float theta = std::atan2(d.x, d.y);
  const float w = std::cos(e * _angleAmount - std::numbers::pi_v<float> / 2);
  transform().SetPosition({_origPos.x + e * d.x + std::cos(theta) * _angleDistance * w,
                           _origPos.y + e * d.y - std::sin(theta) * _angleDistance * w, _origPos.z + e * d.z});
}

void SuckToCharacter::ReadFields(const plat::FieldReader& r) {
  r.Read("angleStrength", angleStrength);
  r.Read("_numOfWaves", _numOfWaves);
  r.Read("useFixed", useFixed);
  r.Read("time", time);
  r.ReadRef("_snakeMover", _snakeMover);
}
