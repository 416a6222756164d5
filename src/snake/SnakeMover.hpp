#pragma once
// The snake's head: keeps a short queue of requested turns and moves cell by cell, each move eased
// and followed by a short pause unless a turn is waiting. Publishes an event at every stage of a move.
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Event.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Routine.h"
#include "snake/GenericControlScheme.hpp"
#include "snake/IReviveAnimation.hpp"
#include "snake/InputEvent.hpp"
#include "snake/RevivePosition.hpp"
#include "snake/SnakeStats.hpp"

class AnimationTimingData;
class ControlSchemes;
class Doorway;
class HitableElement;
class ISnakeTail;
class LevelSegment;
class RandomSound;

class SnakeMover : public plat::Component, public IReviveAnimation {
 public:
  enum class State { Delay = 0, Move = 1 };
  using Direction = GenericControlScheme::Direction;

  // Settings (missing references are looked up in the scene).
  plat::Ref<SnakeStats> _snakeStats;
  plat::Ref<ControlSchemes> _controlSchemes;
  plat::Ref<plat::Component> _snakeTailManager;               // the tail (an ISnakeTail)
  plat::Ref<plat::Component> _levelManager;                   // the rooms (ISnakeLevel); none without them
  plat::Ref<plat::Component> _gameManager;                    // the run (RunEvents); none in a scene without one
  AnimationTimingData* pauseResumeAnimationTiming = nullptr;  // time plus delay = the wait after a resume
  plat::Ref<plat::SpriteRenderer> playerRenderer, shadowRenderer;
  plat::Ref<RandomSound> deathSound, soundDirectionChange;  // may be absent
  plat::Ref<plat::ParticleSystem> _deathParticles;          // may be absent
  plat::TemplateRef splatTemplate;
  int _maxQueueLength = 2;

  // Events.
  plat::Event<> OnNewMoveStarted, OnMoveDone, OnMoveUpdate;
  plat::Event<Doorway*> OnExitDoorway, OnEnterViaDoorway;
  plat::Event<InputEvent> OnNewMoveQueued;
  plat::Event<int> OnGrow;
  plat::Event<HitableElement*> OnDie;

  void OnCreate() override;
  void OnDestroy() override;

  // Input.
  void OnSwipe(InputEvent e);
  void ProcessInput(InputEvent e);

  // The move routine.
  void StartMoving();
  void StopMoving();
  void ClearMoves() { _moves.clear(); }
  void AddMoveSkips(int amount) { _movesToSkip += amount; }
  void ResetMoveSkips() { _movesToSkip = 0; }
  void DisableDirectionChangeForXMoves(int n) { _disabledMoves = n; }

  // Doorway passage.
  // The doorway the head ran into, shared with its room: the snake keeps it weakly until it leaves.
  void DoorwayWasHit(const std::shared_ptr<Doorway>& doorway);
  void MoveAfterExitWasHitDone();
  // Into the next room through `doorway` (none: the first room), coming in at its enter cell
  // `enterPosition` (none: where the head is).
  void EnterViaDoorway(Doorway* doorway, std::optional<plat::Vec3> enterPosition = std::nullopt);
  void MoveToNewPosition(plat::Vec3 position, bool autoStart);

  // Death and revive.
  void Die(HitableElement* element);
  bool IsDead() const { return _dead; }
  void SetAsAlive() { _dead = false; }
  void GameEnded();
  void Grow(int amount);
  void OnRevive();
  void Revive();
  void ReviveAt(const RevivePosition& revivePosition);
  void SetRevivePosition(RevivePosition revivePosition) { _currentRevivePosition = std::move(revivePosition); }
  const RevivePosition& GetRevivePosition() const { return _currentRevivePosition; }
  // The run's first room was created: a revive before any doorway puts the head at the origin, lit by
  // that room's indicator. Listens once.
  void OnFirstLevelCreated(LevelSegment* room);
  void PlayReviveAnimation() override;
  void AfterReviveAnimationDone(plat::Vec3 newPos) override;

  // The run's pause (listeners of the game manager's events).
  void OnGamePaused();
  void OnGameResumed();
  void OnGameEndedRunningOff();

  // Rule flags switched by power-ups and curses.
  bool IsCrusher() const { return _crusher; }
  void SetCrusher(bool on) { _crusher = on; }
  void SetSplatting(bool on) { _splatting = on; }
  void CreateSplat();
  void ReverseControls(bool on) { _reverseControl = on; }
  bool AreControlsReversed() const { return _reverseControl; }
  int MovesToSkip() const { return _movesToSkip; }

  // Reads.
  plat::Vec2 GetPositionAtIndex(int index) const;
  plat::Vec2 GetOldGridPos() const { return _oldGridPos; }
  plat::Vec2 GetNewGridPos() const { return _newGridPos; }
  Doorway* GetDoorwayThatIsBeeingUsed() const;
  SnakeStats* GetSnakeStats() const { return _snakeStats.get(); }
  ISnakeTail* GetTailManager() const;
  bool IsSameDirection(InputEvent a, InputEvent b) const { return a.direction == b.direction; }
  State GetState() const { return _currentState; }
  const std::deque<InputEvent>& GetQueuedMoves() const { return _moves; }
  InputEvent GetProcessedMove() const { return _processedMove; }
  bool IsMoving() const { return plat::IsRunning(_moveRoutine); }
  float GetMoveRatio() const { return _currMoveRatio; }
  float GetEasedMoveRatio() const { return _easedMoveRatio; }

 private:
  plat::Task MoveRoutine();
  void MoveStep();
  void MoveDone();
  void NewMoveStarted();
  plat::Task ResumeAfterPause(float seconds);
  plat::Task ReviveRoutine();
  void PlaceHead(plat::Vec2 cell);
  void AttachToActiveScheme();
  void ResetMoveState();
  void SetHeadCollision(bool on);
  int TailLinkCount() const;

  plat::Ref<GenericControlScheme> _activeControlScheme;
  std::weak_ptr<Doorway> _currentDoorway;
  RevivePosition _currentRevivePosition;
  std::deque<InputEvent> _moves;
  bool _startMoveOnFirstInout = true;
  Direction _lastDirection = Direction::NONE;
  bool _crusher = false;
  bool _reverseControl = false;
  plat::RoutineHandle _moveRoutine;
  std::deque<plat::Vec2> _gridPositions;  // cells left, newest first; trimmed to what the tail can read
  bool _dead = false;
  int _movesToSkip = 0;
  int _disabledMoves = 0;
  float _currMoveRatio = 0;
  float _easedMoveRatio = 0;
  float _accumulatedTime = 0;
  int _oldLength = 1;
  InputEvent _processedMove{Direction::NONE, GenericControlScheme::InputType::MOVE};
  State _currentState = State::Delay, _previousState = State::Delay;
  plat::Vec2 _oldGridPos{}, _newGridPos{};
  bool _splatting = false;

  // The run's pause: a resume restarts only what the pause interrupted or what was asked for meanwhile.
  bool _paused = false;
  bool _wasMovingAtPause = false;
  bool _startRequestedWhilePaused = false;
  bool _betweenExitAndEntry = false;
  plat::RoutineHandle _resumeWait;
  plat::RoutineHandle _reviveRoutine;
  bool _warnedNoSpeed = false;
};
