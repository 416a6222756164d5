#pragma once
// The new-best celebration on the end screen: particles and expanding rings at once, then the
// "new best" animation a moment later; all of it stops when the screen goes.
#include "platform/core/Handle.h"
#include "platform/scene/Calls.h"
#include "platform/scene/Component.h"

class AnimationTimingData;
class RingSpawner;
class UIAnimationController;
namespace plat {
class FieldReader;
class ParticleSystem;
}  // namespace plat

class HighscoreEffect : public plat::Component {
 public:
  AnimationTimingData* timingData = nullptr;  // its time x 0.3 is the delay of the animation
  plat::Ref<UIAnimationController> animationController;
  plat::Ref<plat::ParticleSystem> particles;
  plat::Ref<RingSpawner> _ringSpawner;

  static constexpr float kAnimationDelayShare = 0.3f;
  static constexpr float kHideDelay = 0.4f;

  // timingData {"asset"}; animationController, particles, _ringSpawner {"ref"}.
  void ReadFields(const plat::FieldReader& r);

  // Particles and rings now, the animation after timingData's time x 0.3.
  void OhYeah();
  // Stops the particles and rings and hides the animation after 0.4 s.
  void OhStop();
  void PlayAnimation();
  void OnShown();

 private:
  plat::CallHandle _pendingAnimation;
};
