#pragma once
// A world sprite that fades in (alpha 1) in the states it belongs to and out (alpha 0) otherwise.
#include "platform/core/Handle.h"
#include "platform/tween/TweenHandle.h"
#include "run/ShowHide.hpp"

namespace plat {
class FieldReader;
class SpriteRenderer;
}  // namespace plat

class SpriteFadeInAndOut : public ShowHide {
 public:
  static constexpr float kFadeTime = 0.2f;

  plat::Ref<plat::SpriteRenderer> sprite;  // looked up on this object when not set

  // ShowHide's fields, sprite {"ref"}.
  void ReadFields(const plat::FieldReader& r);

  void Show() override;
  void Hide() override;
  void OnDestroy() override;

 private:
  void FadeTo(float alpha);
  plat::TweenHandle _fade;
};
