/*
 * Turns room switches, resumes, revives and the snake's death into camera motion. OnCreate finds
 * the managers and subscribes, and OnDestroy unsubscribes. Room events lead to
 * MoveCameraToLevelSegment, which works out a target, and on through MoveCamera to StartMove,
 * which keeps a single glide in _move. A death runs a separate tween, _shake, on the camera's own
 * object, so it leaves the glide alone.
 */
#include "world/CameraTarget.hpp"

#include "frame/RunEvents.hpp"
#include "frame/Trace.hpp"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/tween/TweenBuilder.h"
#include "platform/tween/Tweens.h"
#include "snake/SnakeMover.hpp"
#include "ui/AnimationEasingData.hpp"
#include "ui/AnimationTimingData.hpp"
#include "world/LevelManager.hpp"
#include "world/LevelSegment.hpp"

namespace {
constexpr int kShakeVibrato = 20;
constexpr float kShakeRandomness = 90;
}  // namespace

void CameraTarget::OnCreate() {
  if (!_levelManager) _levelManager = plat::Ref<LevelManager>(LevelManager::script());
  if (!_snakeMover) _snakeMover = plat::Ref<SnakeMover>(plat::FindFirst<SnakeMover>());
  if (LevelManager* manager = _levelManager.get())
    manager->OnSwitchedLevel.Subscribe(this, &CameraTarget::OnSwitchedLevel);
  if (SnakeMover* snake = _snakeMover.get()) snake->OnDie.Subscribe(this, &CameraTarget::OnDie);
  if (!_gameManager) _gameManager = RunEvents::Find();
  if (RunEvents* run = RunEvents::Of(_gameManager.get())) {
    run->OnGameResumed.Subscribe(this, &CameraTarget::GameResumed);
    run->OnRevive.Subscribe(this, &CameraTarget::GameResumed);
  }
  // Glides end at an absolute position, so this raise changes only where the first one begins.
  plat::Vec3 p = transform().position();
  p.y += kStartRaise;
  transform().SetPosition(p);
}

void CameraTarget::OnDestroy() {
  if (LevelManager* manager = _levelManager.PeekUntilReleased())
    manager->OnSwitchedLevel.Unsubscribe(this, &CameraTarget::OnSwitchedLevel);
  if (SnakeMover* snake = _snakeMover.PeekUntilReleased()) snake->OnDie.Unsubscribe(this, &CameraTarget::OnDie);
  if (RunEvents* run = RunEvents::Of(_gameManager.PeekUntilReleased())) {
    run->OnGameResumed.Unsubscribe(this, &CameraTarget::GameResumed);
    run->OnRevive.Unsubscribe(this, &CameraTarget::GameResumed);
  }
}

LevelSegment* CameraTarget::GetCurrentLevelSegment() const { return _currentLevelSegment.get(); }
bool CameraTarget::IsMoving() const { return plat::Tweens::IsActive(_move); }

void CameraTarget::OnSwitchedLevel(LevelSegment* levelSegment) {
  if (!_hasMoved) {
    // The start of a run: the first glide waits for the end of the frame, after everything the
    // start room's frame sets up.
    _hasMoved = true;
    plat::StartRoutine(*this, ShowFirstLevelAtEndOfFrame(plat::Ref<LevelSegment>(levelSegment)));
    return;
  }
  MoveCameraToLevelSegment(levelSegment, nullptr, nullptr);
}

// Holds a Ref across the wait; if the room is gone by then, the null segment makes the move a
// no-op.
plat::Task CameraTarget::ShowFirstLevelAtEndOfFrame(plat::Ref<LevelSegment> levelSegment) {
  co_await plat::EndOfFrame{};
  ShowFirstLevel(levelSegment.get());
}

void CameraTarget::ShowFirstLevel(LevelSegment* levelSegment) {
  MoveCameraToLevelSegment(levelSegment, gameStartAnimationTiming, gameStartEasingData);
}

void CameraTarget::MoveCameraToLevelSegment(LevelSegment* levelSegment, const AnimationTimingData* timingData,
                                            const AnimationEasingData* easingData) {
  if (!levelSegment) return;
  // Also set here, so after an earlier move, such as one from GameResumed, the next room switch
  // glides at once and skips the first-room path.
  _hasMoved = true;
  _currentLevelSegment = plat::Ref<LevelSegment>(levelSegment);
  const plat::Vec3 room = levelSegment->transform().position();
  // The height follows the room's extents: a room at y 20 with extents.y 8 and _preferredHeight 5
  // gives 8 - 5 + 20 = 23 before any offset.
  const plat::Vec3 target{room.x + _offset.x,
                          levelSegment->bounds.extents.y - static_cast<float>(_preferredHeight) + room.y + _offset.y,
                          0};
  // Timing and easing count only as a pair; if either is null, the default glide runs without
  // delay.
  if (timingData && easingData)
    MoveCamera(target, *timingData, *easingData);
  else
    MoveCamera(target, kMoveTime, 0, plat::Ease::OutExpo);
}

// Starts the glide and returns its builder so that each MoveCamera overload can add its own ease.
// The z of newPosition is ignored; the end takes _offset.z.
plat::TweenBuilder CameraTarget::StartMove(plat::Vec3 newPosition, float animationTime, float delay) {
  plat::Tweens::Kill(_move);
  const plat::Vec3 end{newPosition.x + _offset.x, newPosition.y + _offset.y, _offset.z};
  Trace::Write("CameraMove", {{"to", {end.x, end.y}}, {"time", animationTime}, {"delay", delay}});
  // The completion callback holds a Ref, so it does nothing if this component is gone when the
  // tween ends.
  plat::Ref<CameraTarget> self(this);
  plat::TweenBuilder move = plat::Tweens::Move(&object(), end, animationTime);
  move.Delay(delay).OnComplete([self] {
    if (CameraTarget* t = self.get()) t->CameraMoveDone();
  });
  _move = move.handle();
  return move;
}

void CameraTarget::MoveCamera(plat::Vec3 newPosition, float animationTime, float delay, plat::Ease ease) {
  StartMove(newPosition, animationTime, delay).Ease(ease);
}

void CameraTarget::MoveCamera(plat::Vec3 newPosition, const AnimationTimingData& timingData,
                              const AnimationEasingData& easingData) {
  // Read once: a timing with a random range draws anew on every read.
  const float time = timingData.time();
  plat::TweenBuilder move = StartMove(newPosition, time, timingData.delay);
  easingData.SetEaseOnTween(move);
}

void CameraTarget::CameraMoveDone() {
  // Cleared before the event is raised, so a listener that starts another move from it keeps its
  // new handle, and IsMoving no longer reports the finished glide.
  _move.Reset();
  Trace::Write("OnCameraMoveDone");
  OnCameraMoveDone.Raise();
}

// Without a manager or an active room the segment is null and the camera stays where it is.
void CameraTarget::GameResumed() {
  LevelManager* manager = _levelManager.get();
  MoveCameraToLevelSegment(manager ? manager->GetActiveLevelSegment() : nullptr, unpauseAnimationTiming,
                           unpauseEasingData);
}

// A 0.2 s shake of strength 1.4 that doesn't fade out; what was hit makes no difference.
void CameraTarget::OnDie(HitableElement*) { Shake(0.2f, 1.4f, false); }

plat::Camera* CameraTarget::ShakenCamera() {
  // Looked up once and then kept; while no camera is found, the result is null, Shake does nothing
  // and the next call searches again.
  if (!_camera) {
    const auto cameras = object().GetComponentsInChildren<plat::Camera>(true);
    if (!cameras.empty()) _camera = plat::Ref<plat::Camera>(cameras.front());
  }
  return _camera.get();
}

void CameraTarget::Shake(float duration, float strength, bool fadeOut) {
  plat::Camera* camera = ShakenCamera();
  if (!camera) return;
  // A shake ends where it started: finish the running one first so the new one starts at rest.
  plat::Tweens::Complete(_shake);
  _shake = plat::Tweens::ShakePosition(&camera->object(), duration, strength, kShakeVibrato, kShakeRandomness, fadeOut);
}
