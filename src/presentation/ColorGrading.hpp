#pragma once
// The curse's screen tint: two full-view sprites in the world, in front of the room and behind the
// interface, one opaque at the top in the top colour and one opaque at the bottom in the bottom
// colour, so the view runs from one colour to the other. It follows the main camera and covers its
// view. Show fades it in, Hide fades it out and then switches it off; starting one stops the other,
// so a quick remove-then-apply (a pause and resume, or one cursed room after another) keeps the tint.
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace plat {
class Camera;
class FieldReader;
class SpriteRenderer;
}  // namespace plat

class ColorGrading : public plat::Component {
 public:
  static constexpr float kFadeSeconds = 1;

  plat::Ref<plat::SpriteRenderer> _top, _bottom;
  plat::Ref<plat::Camera> _camera;  // the view to cover (the main camera)
  float _strength = 0.45f;          // the tint's alpha at full opacity

  void OnStart() override;
  void OnLateUpdate() override;

  void Apply(plat::Color colorTop, plat::Color colorBottom);
  void Remove() { Hide(kFadeSeconds); }
  void EnableRamp(bool enable);
  void Show(plat::Color bottomColor, plat::Color topColor, float duration);
  void Hide(float duration);

  bool IsOn() const { return _on; }
  float Opacity() const { return _opacity; }
  plat::Color TopColor() const { return _topColor; }
  plat::Color BottomColor() const { return _bottomColor; }

  // "_top", "_bottom" (sprite renderers), "_strength".
  void ReadFields(const plat::FieldReader& r);

 private:
  plat::Task ShowRoutine(float duration);
  plat::Task HideRoutine(float duration);
  void SetOpacity(float opacity);

  plat::RoutineHandle _fade;
  plat::Color _topColor{1, 1, 1, 1}, _bottomColor{1, 1, 1, 1};
  float _opacity = 0;
  bool _on = false;
};
