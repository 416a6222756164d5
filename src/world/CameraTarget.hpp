#pragma once
// What the game camera follows: it glides to each room that becomes active (0.7 s, out-expo; the
// first room with the game-start timing, coming down from above) and shakes the camera when the
// snake dies. The main camera is its child, so a glide and a shake add up. One per game scene.
#include "frame/StaticInstance.hpp"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/scene/Routine.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenBuilder.h"
#include "platform/tween/TweenHandle.h"

class AnimationEasingData;
class AnimationTimingData;
class HitableElement;
class LevelManager;
class LevelSegment;
class SnakeMover;

class CameraTarget : public StaticInstance<CameraTarget> {
 public:
  static constexpr float kMoveTime = 0.7f;
  static constexpr float kStartRaise = 40.0f;  // the first glide comes down from this far above

  plat::Event<> OnCameraMoveDone;

  plat::Ref<LevelManager> _levelManager;    // found when not set
  plat::Ref<plat::Component> _gameManager;  // the run's manager; optional
  plat::Ref<SnakeMover> _snakeMover;        // whose death shakes the camera; found when not set
  plat::Ref<plat::Camera> _camera;          // the camera to shake; the first camera below when not set
  plat::Vec3 _offset{};
  int _preferredHeight = 5;
  AnimationTimingData* unpauseAnimationTiming = nullptr;
  AnimationEasingData* unpauseEasingData = nullptr;
  AnimationTimingData* gameStartAnimationTiming = nullptr;
  AnimationEasingData* gameStartEasingData = nullptr;

  void OnCreate() override;
  void OnDestroy() override;

  void OnSwitchedLevel(LevelSegment* levelSegment);
  void ShowFirstLevel(LevelSegment* levelSegment);
  void MoveCameraToLevelSegment(LevelSegment* levelSegment, const AnimationTimingData* timingData,
                                const AnimationEasingData* easingData);
  void MoveCamera(plat::Vec3 newPosition, float animationTime, float delay, plat::Ease ease);
  void MoveCamera(plat::Vec3 newPosition, const AnimationTimingData& timingData, const AnimationEasingData& easingData);
  void CameraMoveDone();
  // The run went on after a pause or a revive: back to the active room.
  void GameResumed();
  void OnDie(HitableElement* target);
  void Shake(float duration, float strength, bool fadeOut);

  LevelSegment* GetCurrentLevelSegment() const;
  bool IsMoving() const;

 private:
  plat::Task ShowFirstLevelAtEndOfFrame(plat::Ref<LevelSegment> levelSegment);
  // Kills the running glide without its completion, so only the last move reports that it is done.
  plat::TweenBuilder StartMove(plat::Vec3 newPosition, float animationTime, float delay);
  plat::Camera* ShakenCamera();

  plat::Ref<LevelSegment> _currentLevelSegment;
  bool _hasMoved = false;
  plat::TweenHandle _move;
  plat::TweenHandle _shake;
};
