#pragma once
// One gem of the gem fountain: it bursts out from the middle, spins, pops and then flies to the gem
// counter, where it goes.
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace plat {
class FieldReader;
class RectTransform;
}  // namespace plat

class ExplosionGem : public plat::Component {
 public:
  static constexpr float kMaxDelay = 0.2f;
  static constexpr float kBurstTime = 0.3f;
  static constexpr float kSpinTime = 0.5f;
  static constexpr float kMaxSpin = 500;
  static constexpr float kGrowTime = 0.2f;
  static constexpr float kPopTime = 0.3f;
  static constexpr float kWaitBeforeFlight = 0.7f;
  static constexpr float kFlightTime = 0.3f;

  plat::Ref<plat::RectTransform> endTransform;    // where it flies at the end
  plat::Ref<plat::RectTransform> _rectTransform;  // found on its object if not set

  // endTransform, _rectTransform {"ref"}.
  void ReadFields(const plat::FieldReader& r);

  void OnCreate() override;
  // Draws, in order: the delay, the direction (two draws), the reach, the spin, the size.
  void Explode(float force);
  // Pops, then flies to endTransform after 0.7 s and goes on arrival (at once without one).
  void MoveToRect();
  void Remove();
};
