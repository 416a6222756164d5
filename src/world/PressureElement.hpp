#pragma once
// A floor plate that lights up while something of the snake (head or tail link) lies on it. Nothing
// happens on touch: puzzle and pylon rooms poll CheckOverLap, and a plate is pressed exactly while
// the last poll found a body on it.
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/tween/TweenHandle.h"
#include "snake/HitableElement.hpp"

class ColorSwatch;
class SwatchColorFader;

class PressureElement : public HitableElement {
 public:
  static constexpr float kCheckRadius = 0.49f;
  static constexpr float kPressedScale = 0.8f;

  plat::Ref<SwatchColorFader> _colorFader;  // on the plate graphic
  ColorSwatch* onColor = nullptr;
  ColorSwatch* offColor = nullptr;
  plat::Vec3 _checkPos{};
  plat::LayerMask _playerMask = 0;

  void CharacterHit(SnakeMover&) override {}
  // Whether a body on _playerMask reaches into the plate's circle now; the plate's look follows.
  bool CheckOverLap();

  // After the element's row order is written (NotRuntimeSorting starts at priority 0).
  int StartPriority() const override { return 1; }
  void OnStart() override;
  void OnDestroy() override;

  // _colorFader {"ref"}, onColor/offColor {"asset"}, _playerMask (bits).
  void ReadFields(const plat::FieldReader& r) override;

 private:
  plat::TweenHandle _scale;
};
