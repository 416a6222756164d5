#include "snake/SnakeTailLink.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Random.h"
#include "platform/physics/TriggerArea.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"
#include "snake/HideIfNotInActiveSegment.hpp"
#include "snake/SnakeMover.hpp"
#include "snake/SnakeSkin.hpp"

namespace {
// Steps no longer than this count as standing still, which also avoids dividing by zero.
constexpr float kMinStep = 0.00001f;
}

void SnakeTailLink::OnCreate() {
  if (!hideIfNotActive)
    hideIfNotActive = plat::Ref<HideIfNotInActiveSegment>(object().GetComponent<HideIfNotInActiveSegment>());
  // A link starts where it was put, so its first step does not read as a jump from the origin.
  _oldPos = transform().position();
}

void SnakeTailLink::SetTailIndex(int index) {
  _tailIndex = index;
  // Indices start at 0, so 0, 1 and 2 are harmless and 3 is the first to kill.
  _isLethal = index >= kFirstLethalIndex;
}

void SnakeTailLink::CharacterHit(SnakeMover& snake) {
  if (_isLethal) snake.Die(this);
}

void SnakeTailLink::MoveTo(plat::Vec3 newPos) {
  const plat::Vec3 d = newPos - _oldPos;
  const float length = d.Length();
  // A step without movement clears the direction, so a crash after it has scatter but no backward
  // jolt.
  _direction = length > kMinStep ? d / length : plat::Vec3{};
  transform().SetPosition(newPos);
  _oldPos = newPos;
}

void SnakeTailLink::StretchJointTo(plat::Vec3 ahead) {
  plat::SpriteRenderer* joint = jointGraphic.get();
  if (!joint) return;
  const plat::Vec3 d = ahead - transform().position();
  const float length = plat::Vec2{d.x, d.y}.Length();
  // Pieces further apart are on two sides of a doorway's jump: no body runs over the walls between.
  const bool joined = length > kMinStep && length <= kJointReach;
  const float span = joined ? std::max(0.0f, length - 2 * kJointInset) : 0.0f;
  plat::Transform& t = joint->object().transform();
  t.SetLocalPosition({d.x / 2, d.y / 2, 0});
  // The joint's picture runs up; without a span it keeps its last turn.
  if (joined) t.SetLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * 180 / std::numbers::pi_v<float> - 90});
  t.SetLocalScale({1, span, 1});
}

void SnakeTailLink::DoDeathCrash(float delay) {
  // The jolt pushes the link backwards: its picture keeps facing the way the snake went.
  if (SnakeSkin* s = skin.get()) s->HoldDirection();
  if (plat::TriggerArea* area = object().GetComponent<plat::TriggerArea>()) area->SetEnabled(false);
  if (_crash) plat::StopRoutine(_crash);
  _crash = plat::StartRoutine(*this, CrashAfter(delay));
}

plat::Task SnakeTailLink::CrashAfter(float delay) {
  co_await plat::WaitSeconds{delay};
  plat::Random& random = plat::EngineRandom();
  const float r1 = random.Value();
  const float r2 = random.Value();
  const float r3 = random.Value();
  const float r4 = random.Value();
  const plat::Vec3 p = transform().position();
  // A link still gliding (or rising) finishes first, so the jolt starts from where it was headed.
  plat::Tweens::KillTweens(&object(), true);
  constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
  // Scatter of up to 0.2 per axis is added to a push of 0.3 against the travel direction. Moving
  // right with r1 = 0 and r2 = 0.5, x changes by 0.1 - 0.3 = -0.2.
  const plat::Vec3 to{p.x + r2 * kCrashScatter * std::cos(kTurn * r1) - kCrashJolt * _direction.x,
                      p.y + r4 * kCrashScatter * std::sin(kTurn * r3) - kCrashJolt * _direction.y, 0};
  plat::Tweens::Move(&object(), to, kCrashTime).Ease(plat::Ease::OutQuad);
}

void SnakeTailLink::FadeOut() {
  if (plat::SpriteRenderer* picture = tailGraphic.get()) plat::Tweens::Fade(picture, 0.0f, kReviveTime);
  if (plat::SpriteRenderer* shadow = shadowGraphic.get()) plat::Tweens::Fade(shadow, 0.0f, kReviveTime);
  if (plat::SpriteRenderer* joint = jointGraphic.get()) plat::Tweens::Fade(joint, 0.0f, kReviveTime);
  if (plat::Component* mod = characterMod.get())
    for (plat::SpriteRenderer* r : mod->object().GetComponentsInChildren<plat::SpriteRenderer>())
      plat::Tweens::Fade(r, 0.0f, kReviveTime);
  visible = false;
}

void SnakeTailLink::PlayReviveAnimation() {
  // Only the picture rises; the link object and its shadow stay in their cell.
  if (plat::SpriteRenderer* picture = tailGraphic.get())
    plat::Tweens::LocalMoveY(&picture->object(), kReviveRise, kReviveTime);
  FadeOut();
}

void SnakeTailLink::AfterReviveAnimationDone(plat::Vec3 /*newPos*/) { plat::Destroy(&object()); }
