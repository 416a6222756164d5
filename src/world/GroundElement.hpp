#pragma once
// A key's floor marker: a picture that drops in with a bounce and its shadow, hidden, shown and
// glimpsed by the key (pickups code calls these).
#include <vector>

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenHandle.h"
#include "world/GroundGraphic.hpp"
#include "world/GroundShadow.hpp"

namespace plat {
class FieldReader;
}

class GroundElement : public plat::Component {
 public:
  static constexpr float kTime = 0.4f;
  static constexpr float kGlimpseHold = 1.0f;

  plat::Ref<GroundGraphic> graphic;  // found among the children when not set
  plat::Ref<GroundShadow> shadow;

  void OnCreate() override;
  // Both renderers white and transparent, then AnimateIn.
  void OnStart() override;
  void AnimateIn();
  void Hide();
  void Show();
  void ShowGlimpse();

  // graphic {"ref"}, shadow {"ref"}.
  void ReadFields(const plat::FieldReader& r);

 private:
  void FadeBoth(float alpha, float duration, float delay);
  void KillAlphaTweens();
  plat::SpriteRenderer* GraphicRenderer() const;
  plat::SpriteRenderer* ShadowRenderer() const;
  // Each call replaces the alpha tweens of the previous one, so a hide never ends in a late show.
  std::vector<plat::TweenHandle> _alphaTweens;
};
