#pragma once
// One link of the snake's body. The head dies on it from the fourth link on: the three next to the
// head are always within reach of a turning head and never kill.
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Routine.h"
#include "snake/HitableElement.hpp"
#include "snake/IReviveAnimation.hpp"

class SnakeSkin;
class HideIfNotInActiveSegment;

class SnakeTailLink : public HitableElement, public IReviveAnimation {
 public:
  static constexpr int kFirstLethalIndex = 3;
  static constexpr float kCrashTime = 0.3f;
  static constexpr float kCrashScatter = 0.2f;
  static constexpr float kCrashJolt = 0.3f;
  static constexpr float kReviveTime = 2.0f;
  static constexpr float kReviveRise = 2.0f;   // local height the picture rises to
  static constexpr float kJointInset = 0.25f;  // how far the joint stops short of each piece's centre
  static constexpr float kJointReach = 2.0f;   // further apart, the pieces lie across a doorway's jump

  plat::Ref<plat::SpriteRenderer> tailGraphic, shadowGraphic;
  // The piece of body between this link and the one ahead of it (or the head), a child of the picture.
  plat::Ref<plat::SpriteRenderer> jointGraphic;
  plat::Ref<plat::Component> characterMod;  // the power-up riding on this link, or none
  plat::Ref<SnakeSkin> skin;
  plat::Ref<HideIfNotInActiveSegment> hideIfNotActive;  // found on the same object if not set

  void OnCreate() override;

  int tailIndex() const { return _tailIndex; }
  void SetTailIndex(int index);
  bool IsLethal() const { return _isLethal; }

  void CharacterHit(SnakeMover& snake) override;
  // The revive's fade: picture, shadow and any riding power-up go to alpha 0 over 2 s.
  void FadeOut() override;
  void MoveTo(plat::Vec3 newPos);
  plat::Vec3 GetDirection() const { return _direction; }
  // Lays the joint from this link towards the piece ahead at `ahead` (its object's position), so the
  // body reads as one: it spans the gap between the two pictures, straight across a corner's chord.
  void StretchJointTo(plat::Vec3 ahead);

  // Switches the collision area off at once, then jolts the link backwards after `delay` seconds.
  void DoDeathCrash(float delay);
  void PlayReviveAnimation() override;
  void AfterReviveAnimationDone(plat::Vec3 newPos) override;

 private:
  plat::Task CrashAfter(float delay);

  int _tailIndex = 0;
  bool _isLethal = true;
  plat::Vec3 _oldPos{};
  plat::Vec3 _direction{};
  plat::RoutineHandle _crash;
};
