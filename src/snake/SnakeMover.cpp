/*
 * Moves the snake's head from cell to cell and runs its input, doorway passages, death, revive and
 * pause. Swipes of the active control scheme become queued turns, and a per-frame routine
 * alternates between a delay and a move, taking at most one turn at the start of each move. The
 * cells the head leaves go into _gridPositions, from which GetPositionAtIndex works out positions
 * behind the head. Doorways, death, pause and revive all stop that routine, and flags such as
 * _paused, _dead and _betweenExitAndEntry decide when it may start again.
 */
#include "snake/SnakeMover.hpp"

#include <algorithm>
#include <cmath>

#include "economy/PeakStat.hpp"
#include "frame/Dump.hpp"
#include "frame/RunEvents.hpp"
#include "frame/Trace.hpp"
#include "platform/core/Log.h"
#include "platform/physics/TriggerArea.h"
#include "platform/tween/Tweens.h"
#include "presentation/RandomSound.hpp"
#include "snake/ControlSchemes.hpp"
#include "snake/HitableElement.hpp"
#include "snake/ISnakeLevel.hpp"
#include "snake/ISnakeTail.hpp"
#include "snake/SnakeStats.hpp"
#include "ui/AnimationTimingData.hpp"

namespace {

// Longest time one frame may add before the speed multiplier. A hitch of 0.2 s counts as about
// 0.033 s, so the head does not leap ahead after it.
constexpr float kMaxStep = 1.0f / 30.0f;
// The history only needs what the tail can read (entries 0 .. links); keep a margin for growth.
constexpr std::size_t kHistoryMargin = 64;

}  // namespace

// References that are already set are kept, and only empty ones are looked up in the scene. A
// missing partner is tolerated: its subscriptions are skipped.
void SnakeMover::OnCreate() {
  if (!_snakeStats) _snakeStats = plat::Ref<SnakeStats>(object().GetComponent<SnakeStats>());
  if (!_snakeStats) _snakeStats = plat::Ref<SnakeStats>(plat::FindFirst<SnakeStats>());
  if (!_controlSchemes) _controlSchemes = plat::Ref<ControlSchemes>(ControlSchemes::script());
  if (!_snakeTailManager) _snakeTailManager = plat::FindImplementer<ISnakeTail>();
  if (ControlSchemes* schemes = _controlSchemes.get()) {
    schemes->OnNewControlScheme.Subscribe(this, &SnakeMover::AttachToActiveScheme);
    // The event tells only of later changes, so the scheme that is already active has to be
    // attached by hand.
    AttachToActiveScheme();
  }
  if (!_levelManager) _levelManager = plat::FindImplementer<ISnakeLevel>();
  if (auto* rooms = dynamic_cast<ISnakeLevel*>(_levelManager.get()))
    rooms->RoomCreated().Subscribe(this, &SnakeMover::OnFirstLevelCreated);
  if (!_gameManager) _gameManager = RunEvents::Find();
  if (RunEvents* run = RunEvents::Of(_gameManager.get())) {
    run->OnRevive.Subscribe(this, &SnakeMover::OnRevive);
    run->OnGameEnded.Subscribe(this, &SnakeMover::OnGameEndedRunningOff);
    run->OnGamePaused.Subscribe(this, &SnakeMover::OnGamePaused);
    run->OnGameResumed.Subscribe(this, &SnakeMover::OnGameResumed);
  }
  // The provider captures a reference instead of the bare pointer and writes nothing once the
  // mover is gone.
  plat::Ref<SnakeMover> self(this);
  Dump::AddProvider("snake", [self](nlohmann::json& out) {
    const SnakeMover* m = self.get();
    if (!m) return;
    const plat::Vec3 p = m->transform().position();
    out["head"] = nlohmann::json::array({p.x, p.y});
    out["headCell"] = Trace::CellAt(m->_newGridPos);
    nlohmann::json queue = nlohmann::json::array();
    for (const InputEvent& e : m->_moves) queue.push_back(DirectionName(e.direction));
    out["queue"] = queue;
    out["mover"] = {{"state", m->_currentState == State::Move ? "Move" : "Delay"},
                    {"direction", DirectionName(m->_processedMove.direction)},
                    {"dead", m->_dead},
                    {"moving", m->IsMoving()},
                    {"running", m->_snakeStats && m->_snakeStats->IsRunning()},
                    {"movesToSkip", m->_movesToSkip}};
  });
}

void SnakeMover::OnDestroy() {
  if (ControlSchemes* schemes = _controlSchemes.get())
    schemes->OnNewControlScheme.Unsubscribe(this, &SnakeMover::AttachToActiveScheme);
  if (GenericControlScheme* scheme = _activeControlScheme.get())
    scheme->OnSwipe.Unsubscribe(this, &SnakeMover::OnSwipe);
  if (auto* rooms = dynamic_cast<ISnakeLevel*>(_levelManager.PeekUntilReleased()))
    rooms->RoomCreated().Unsubscribe(this, &SnakeMover::OnFirstLevelCreated);
  if (RunEvents* run = RunEvents::Of(_gameManager.PeekUntilReleased())) {
    run->OnRevive.Unsubscribe(this, &SnakeMover::OnRevive);
    run->OnGameEnded.Unsubscribe(this, &SnakeMover::OnGameEndedRunningOff);
    run->OnGamePaused.Unsubscribe(this, &SnakeMover::OnGamePaused);
    run->OnGameResumed.Unsubscribe(this, &SnakeMover::OnGameResumed);
  }
  Dump::RemoveProvider("snake");
}

// Swaps the OnSwipe subscription to the scheme that is active now. The old scheme is left first,
// so swipes arrive from one scheme only; with no active scheme the snake gets none.
void SnakeMover::AttachToActiveScheme() {
  if (GenericControlScheme* old = _activeControlScheme.PeekUntilReleased())
    old->OnSwipe.Unsubscribe(this, &SnakeMover::OnSwipe);
  _activeControlScheme.Reset();
  ControlSchemes* schemes = _controlSchemes.get();
  GenericControlScheme* active = schemes ? schemes->GetActiveScheme() : nullptr;
  if (!active) return;
  _activeControlScheme = plat::Ref<GenericControlScheme>(active);
  active->OnSwipe.Subscribe(this, &SnakeMover::OnSwipe);
}

// --- Input ----------------------------------------------------------------------------------------

void SnakeMover::OnSwipe(InputEvent e) { ProcessInput(e); }

// A MOVE_END never queues a turn or starts the snake, it can only speed it up. That takes two
// ended swipes in a row along the current heading: while going right, the first ended right swipe
// is stored in _lastDirection and the second sets the fast speed, provided no turn is queued and
// the gesture kept one direction.
void SnakeMover::ProcessInput(InputEvent e) {
  const Direction d = _reverseControl ? GenericControlScheme::ReverseInput(e.direction) : e.direction;
  if (e.inputType == GenericControlScheme::InputType::MOVE_END) {
    GenericControlScheme* scheme = _activeControlScheme.get();
    const bool clean = scheme ? scheme->WasAllSameDirection() : true;
    if (clean && _moves.empty() && d == _lastDirection && d == _processedMove.direction && _snakeStats)
      _snakeStats->SetFastMoveSpeed();
    _lastDirection = d;
    return;
  }
  const InputEvent wanted(d, e.inputType);
  const InputEvent& p = _moves.empty() ? _processedMove : _moves.back();
  if (!IsSameDirection(wanted, p) && !GenericControlScheme::IsCounterDirection(wanted, p)) {
    if (RandomSound* sound = soundDirectionChange.get()) sound->Play();
    if (static_cast<int>(_moves.size()) >= _maxQueueLength && !_moves.empty()) _moves.pop_back();
    if (_snakeStats) _snakeStats->SetRegularMoveSpeed();
    _moves.push_back(wanted);
    Trace::Write("OnNewMoveQueued", {{"direction", DirectionName(d)}});
    OnNewMoveQueued.Raise(wanted);
  }
  // This stands outside the turn check, so the first input that is not a MOVE_END starts the snake
  // even if it queued nothing. The flag is cleared before StartMoving because ResumeAfterPause
  // does not restart a snake that still waits for its first input.
  if (_startMoveOnFirstInout) {
    _startMoveOnFirstInout = false;
    StartMoving();
  }
}

// --- The move routine -------------------------------------------------------------------------------

void SnakeMover::StartMoving() {
  if (_paused) {
    // Deferred: the resume restarts it.
    _startRequestedWhilePaused = true;
    return;
  }
  // Stopping first keeps a second start from leaving two routines that both advance the head.
  StopMoving();
  _moveRoutine = plat::StartRoutine(*this, MoveRoutine());
}

void SnakeMover::StopMoving() {
  if (_moveRoutine) plat::StopRoutine(_moveRoutine);
  _moveRoutine = {};
}

// Only the clock is reset here, while _currentState is kept. A step that was cut off halfway, by a
// pause for example, therefore runs again from _oldGridPos without a second OnNewMoveStarted.
plat::Task SnakeMover::MoveRoutine() {
  _accumulatedTime = 0;
  _currMoveRatio = 0;
  while (true) {
    MoveStep();
    co_await plat::NextFrame{};
  }
}

// Advances the snake by one frame. In Delay it waits until a move may begin and then picks the
// next cell; in Move it slides the head towards that cell. A frame that ends the delay falls
// through and already moves the head, so no frame is lost between the two.
void SnakeMover::MoveStep() {
  SnakeStats* stats = _snakeStats.get();
  const float m = stats ? stats->GetSpeedMultiplier() : 1.0f;
  if (m <= 0 && !_warnedNoSpeed) {
    _warnedNoSpeed = true;
    plat::Log::Warning("The snake's speed multiplier is " + std::to_string(m) + ": it cannot move");
  }
  const float a = std::min(plat::Time().deltaTime, kMaxStep) * m;
  const float moveTime = stats ? stats->GetMoveTime() : 0.21f;
  const float moveDelay = stats ? stats->GetMoveDelay() : 0.13f;

  if (_currentState == State::Delay) {
    bool endFrame = false;
    // Each skipped move costs a full move plus its delay. With the fallback times that is 0.21 +
    // 0.13 = 0.34 s at multiplier 1, during which the head stands still.
    if (_movesToSkip > 0) {
      _accumulatedTime += a;
      if (_accumulatedTime < moveTime + moveDelay) {
        endFrame = true;
      } else {
        _accumulatedTime -= moveTime + moveDelay;
        --_movesToSkip;
        if (_movesToSkip > 0) endFrame = true;
      }
    }
    if (!endFrame) {
      _accumulatedTime += a;
      // A queued turn cuts the delay short, while without one the full delay has to pass. Time
      // beyond the delay is kept for the move.
      if (_moves.empty() && _accumulatedTime < moveDelay)
        endFrame = true;
      else
        _accumulatedTime -= moveDelay;
    }
    if (endFrame) {
      _previousState = _currentState;
      return;
    }
    // While _disabledMoves holds turns back, the queue is left as it is and the snake repeats its
    // last direction. Taking a turn sets the clock to this frame's time, because a delay cut short
    // leaves it negative: 0.02 - 0.13 = -0.11.
    if (!_moves.empty() && _disabledMoves < 1) {
      _accumulatedTime = a;
      _processedMove = _moves.front();
      _moves.pop_front();
    }
    _oldGridPos = _newGridPos;
    _newGridPos = _oldGridPos + GenericControlScheme::GetDirectionVector(_processedMove.direction);
    _currentState = State::Move;
  }

  // _previousState is still Delay only on the first frame of a move, so this block runs once per
  // move. The tail length is frozen here for the whole move, and the cell the head is leaving
  // becomes entry 0 of the history.
  if (_previousState == State::Delay) {
    _oldLength = TailLinkCount();
    _gridPositions.push_front(_oldGridPos);
    const std::size_t keep = static_cast<std::size_t>(std::max(_oldLength, 0)) + kHistoryMargin;
    while (_gridPositions.size() > keep) _gridPositions.pop_back();
    NewMoveStarted();
  }

  // Waiting turns hurry the current move, and more of them hurry it more. With moveTime 0.21, one
  // queued turn, 0.01 on the clock and a frame of 0.02, the clock goes to 0.01 + 0.02 * (0.2 * 10
  // + 1) = 0.07 instead of 0.03. With one turn the boost fades out as the move nears its end.
  const std::size_t n = _moves.size();
  if (n >= 1)
    _accumulatedTime = _accumulatedTime + a * ((moveTime * static_cast<float>(n) - _accumulatedTime) * 10.0f + 1.0f);
  else
    _accumulatedTime += a;

  _currMoveRatio = _accumulatedTime / moveTime;
  _easedMoveRatio = stats ? stats->ApplyEase(_currMoveRatio) : _currMoveRatio;
  // The ratio can pass 1 on the last frame. Clamping puts the head exactly on the cell instead of
  // beyond it.
  const float t = std::clamp(_easedMoveRatio, 0.0f, 1.0f);
  PlaceHead(_oldGridPos + (_newGridPos - _oldGridPos) * t);
  // Raised after the ratio and the head are set, so a listener that asks GetPositionAtIndex gets
  // this frame's positions.
  OnMoveUpdate.Raise();

  if (_currMoveRatio >= 1) {
    // The state is back to Delay before MoveDone runs, because MoveDone may stop the routine at a
    // doorway and the next start must begin with a fresh move. The time left over counts towards
    // the delay.
    _currentState = State::Delay;
    _accumulatedTime -= moveTime;
    MoveDone();
  }
  _previousState = _currentState;
}

void SnakeMover::NewMoveStarted() {
  Trace::Write("OnNewMoveStarted", {{"from", Trace::CellAt(_oldGridPos)}, {"to", Trace::CellAt(_newGridPos)}});
  OnNewMoveStarted.Raise();
  if (_splatting) CreateSplat();
}

// The doorway is checked after the OnMoveDone listeners, so the head always finishes its step into
// the exit before it leaves the room. A doorway destroyed in the meantime has expired, and the
// snake just moves on.
void SnakeMover::MoveDone() {
  if (_disabledMoves > 0) --_disabledMoves;
  Trace::Write("OnMoveDone", {{"from", Trace::CellAt(_oldGridPos)}, {"to", Trace::CellAt(_newGridPos)}});
  OnMoveDone.Raise();
  if (!_currentDoorway.expired()) MoveAfterExitWasHitDone();
}

void SnakeMover::PlaceHead(plat::Vec2 cell) { transform().SetPosition({cell.x, cell.y, 0}); }

int SnakeMover::TailLinkCount() const {
  const ISnakeTail* tail = GetTailManager();
  return tail ? tail->GetLinkCount() : 0;
}

ISnakeTail* SnakeMover::GetTailManager() const { return dynamic_cast<ISnakeTail*>(_snakeTailManager.get()); }

// Link `index` slides from entry index + 1 to entry index, following the head by one cell. With
// entries (5,0), (4,0) and an eased ratio of 0.25, link 0 is at x = 4.25.
plat::Vec2 SnakeMover::GetPositionAtIndex(int index) const {
  // Outside the history (revive emptied it, or a link older than the move) clamp to what exists.
  if (_gridPositions.empty()) return _newGridPos;
  const int last = static_cast<int>(_gridPositions.size()) - 1;
  auto at = [&](int i) { return _gridPositions[static_cast<std::size_t>(std::clamp(i, 0, last))]; };
  // Indexes from the frozen length on, such as a link added during this move, rest on the last
  // cell the tail occupied until the next move counts them.
  if (index >= _oldLength) return at(_oldLength);
  const plat::Vec2 p = at(index);
  const plat::Vec2 q = at(index + 1);
  // Entries more than 2 units apart come from a jump between rooms. The link switches sides at
  // half the move instead of sliding across the gap.
  if ((p - q).Length() > 2.0f) return _easedMoveRatio >= 0.5f ? p : q;
  return q + (p - q) * std::clamp(_easedMoveRatio, 0.0f, 1.0f);
}

// --- Doorway passage --------------------------------------------------------------------------------

void SnakeMover::DoorwayWasHit(const std::shared_ptr<Doorway>& doorway) {
  // A repeated hit of the same doorway must not refill _disabledMoves.
  if (doorway && _currentDoorway.lock() == doorway) return;
  _currentDoorway = doorway;
  if (_snakeStats) _snakeStats->SetRegularMoveSpeed();
  // Turns are held for two moves: the one that ends in the exit and the first one after the entry.
  // MoveDone counts them down.
  _disabledMoves = 2;
}

Doorway* SnakeMover::GetDoorwayThatIsBeeingUsed() const { return _currentDoorway.lock().get(); }

// The local pointer keeps the doorway alive during the event, while the member is already cleared.
// _betweenExitAndEntry stays set until EnterViaDoorway, so a resume in between does not set the
// snake moving.
void SnakeMover::MoveAfterExitWasHitDone() {
  StopMoving();
  std::shared_ptr<Doorway> doorway = _currentDoorway.lock();
  _currentDoorway.reset();
  _betweenExitAndEntry = true;
  Trace::Write("OnExitDoorway");
  OnExitDoorway.Raise(doorway.get());
}

// Without a doorway this only raises the event and leaves the head where it is. With one, the head
// is put at the entry, or stays on its cell if no position is given, and starts after one skipped
// move.
void SnakeMover::EnterViaDoorway(Doorway* doorway, std::optional<plat::Vec3> enterPosition) {
  _betweenExitAndEntry = false;
  Trace::Write("OnEnterViaDoorway", {{"first", doorway == nullptr}});
  OnEnterViaDoorway.Raise(doorway);
  if (!doorway) return;
  _movesToSkip += 1;
  // The exit cell must enter the history before MoveToNewPosition overwrites _newGridPos, or the
  // links would miss that cell on their way.
  _gridPositions.push_front(_newGridPos);
  MoveToNewPosition(enterPosition.value_or(plat::Vec3(_newGridPos)), true);
}

void SnakeMover::OnFirstLevelCreated(LevelSegment* room) {
  auto* rooms = dynamic_cast<ISnakeLevel*>(_levelManager.get());
  // Unsubscribing at the first news means later rooms do not replace the revive spot from here.
  if (rooms) rooms->RoomCreated().Unsubscribe(this, &SnakeMover::OnFirstLevelCreated);
  if (!room || !rooms) return;
  SetRevivePosition(rooms->GetFirstRevivePosition(*room));
}

// Setting _newGridPos is enough to relocate the snake, since the next move copies it to
// _oldGridPos when it begins.
void SnakeMover::MoveToNewPosition(plat::Vec3 position, bool autoStart) {
  _newGridPos = position.xy();
  PlaceHead(_newGridPos);
  if (autoStart) StartMoving();
}

// --- Death and revive -------------------------------------------------------------------------------

void SnakeMover::Die(HitableElement* element) {
  if (_dead) return;
  // Set before anything else, so a further hit during the crash or from an OnDie listener returns
  // at once.
  _dead = true;
  // A dead head collects nothing more on the continue screen.
  SetHeadCollision(false);
  StopMoving();
  ClearMoves();
  if (plat::RoutineHandle h = std::exchange(_resumeWait, {})) plat::StopRoutine(h);
  if (ISnakeTail* tail = GetTailManager()) tail->DoDeathCrash();
  {
    nlohmann::json died = {{"cell", Trace::CellAt(_newGridPos)}};
    // What killed the head and the world cell it lies on, so a replay can tell wall from door from tail
    // (tail links have no room cell of their own).
    if (element) {
      const plat::Vec3 at = element->transform().position();
      died["element"] = element->ElementKind();
      died["elementCell"] = Trace::CellAt(at);
    }
    Trace::Write("OnDie", std::move(died));
  }
  OnDie.Raise(element);
  if (RandomSound* sound = deathSound.get()) sound->Play();
  if (plat::ParticleSystem* particles = _deathParticles.get()) particles->Play();
  GameEnded();
}

void SnakeMover::GameEnded() {
  if (IReviveAnimation* spot = _currentRevivePosition.reviveAnimation()) spot->PlayReviveAnimation();
}

void SnakeMover::Grow(int amount) {
  Trace::Write("OnGrow", {{"amount", amount}});
  // Listeners hear of the growth before the score is raised.
  OnGrow.Raise(amount);
  // The score is the tail's length budget: the tail grows from it, one link per move.
  if (PeakStat* score = _snakeStats ? _snakeStats->GetScoreStat() : nullptr) score->Add(amount);
}

void SnakeMover::SetHeadCollision(bool on) {
  if (plat::TriggerArea* area = object().GetComponent<plat::TriggerArea>()) area->SetEnabled(on);
}

// The skip count and the history are cleared here because ResetMoveState leaves them alone. With
// an empty history GetPositionAtIndex puts every link on the head's cell until the next move.
void SnakeMover::OnRevive() {
  ClearMoves();
  _movesToSkip = 0;
  _gridPositions.clear();
  Revive();
}

void SnakeMover::Revive() {
  SetHeadCollision(true);
  // A second revive replaces the one still running, so the head is not placed twice.
  if (_reviveRoutine) plat::StopRoutine(_reviveRoutine);
  _reviveRoutine = plat::StartRoutine(*this, ReviveRoutine());
}

// The snake rises and fades first, is moved to the revive spot after two seconds and then fades
// back in. _dead is cleared last, so calls of Die during the wait do nothing.
plat::Task SnakeMover::ReviveRoutine() {
  PlayReviveAnimation();
  if (IReviveAnimation* spot = _currentRevivePosition.reviveAnimation()) spot->PlayReviveAnimation();
  co_await plat::WaitSeconds{2.0};
  const plat::Vec3 position = _currentRevivePosition.worldPosition;
  ReviveAt(_currentRevivePosition);
  AfterReviveAnimationDone(position);
  if (IReviveAnimation* spot = _currentRevivePosition.reviveAnimation()) spot->AfterReviveAnimationDone(position);
  _dead = false;
}

void SnakeMover::ResetMoveState() {
  // A revive starts like the beginning of a run: nothing half-done from the life before.
  StopMoving();
  if (plat::RoutineHandle h = std::exchange(_resumeWait, {})) plat::StopRoutine(h);
  // Both states have to be reset. If _previousState stayed at Move, the first move after the
  // revive would record no history and raise no OnNewMoveStarted.
  _currentState = _previousState = State::Delay;
  _accumulatedTime = _currMoveRatio = _easedMoveRatio = 0;
  _disabledMoves = 0;
  _currentDoorway.reset();
  _betweenExitAndEntry = false;
  _startRequestedWhilePaused = false;
  _wasMovingAtPause = false;
  ClearMoves();  // turns pressed during the revive animation
}

void SnakeMover::ReviveAt(const RevivePosition& revivePosition) {
  ResetMoveState();
  _processedMove = InputEvent(Direction::NONE, GenericControlScheme::InputType::MOVE);
  // The snake stands at the revive spot until ProcessInput gets its first input.
  _startMoveOnFirstInout = true;
  _oldGridPos = revivePosition.worldPosition.xy();
  MoveToNewPosition(revivePosition.worldPosition, false);
}

// The fades last the two seconds that ReviveRoutine waits, so the head has vanished before it is
// moved.
void SnakeMover::PlayReviveAnimation() {
  if (plat::SpriteRenderer* head = playerRenderer.get()) {
    plat::Tweens::LocalMoveY(&head->object(), 2.0f, 2.0f);
    plat::Tweens::Fade(head, 0.0f, 2.0f);
  }
  if (plat::SpriteRenderer* shadow = shadowRenderer.get()) plat::Tweens::Fade(shadow, 0.0f, 2.0f);
  if (ISnakeTail* tail = GetTailManager()) tail->PlayReviveAnimation();
}

void SnakeMover::AfterReviveAnimationDone(plat::Vec3 newPos) {
  if (plat::SpriteRenderer* head = playerRenderer.get()) {
    plat::Tweens::LocalMoveY(&head->object(), 0.3f, 0.3f);
    plat::Tweens::Fade(head, 1.0f, 0.3f);
  }
  if (plat::SpriteRenderer* shadow = shadowRenderer.get()) plat::Tweens::Fade(shadow, 1.0f, 0.3f);
  if (ISnakeTail* tail = GetTailManager()) tail->AfterReviveAnimationDone(newPos);
}

// --- Pause --------------------------------------------------------------------------------------------

void SnakeMover::OnGamePaused() {
  if (plat::RoutineHandle h = std::exchange(_resumeWait, {})) plat::StopRoutine(h);
  // Only set here, not cleared. A second pause during the resume wait finds the snake already
  // stopped, and must not forget that it was moving before the first.
  if (IsMoving()) _wasMovingAtPause = true;
  _paused = true;
  StopMoving();
}

void SnakeMover::OnGameResumed() {
  // A repeated resume starts the wait over instead of leaving two waits that could both restart
  // the snake.
  if (plat::RoutineHandle h = std::exchange(_resumeWait, {})) plat::StopRoutine(h);
  // Read once: a timing with a random range would draw anew on every read.
  const float wait = pauseResumeAnimationTiming ? pauseResumeAnimationTiming->GetTimePlusDelay() : 0.0f;
  _resumeWait = plat::StartRoutine(*this, ResumeAfterPause(wait));
}

plat::Task SnakeMover::ResumeAfterPause(float seconds) {
  co_await plat::WaitSeconds{seconds};
  _resumeWait = {};
  // Has to be cleared before StartMoving, which would otherwise only note the request again.
  _paused = false;
  // A snake waiting for its first input is started by ProcessInput, and one between rooms by
  // EnterViaDoorway, so neither is restarted here.
  const bool restart =
      (_wasMovingAtPause || _startRequestedWhilePaused) && !_dead && !_startMoveOnFirstInout && !_betweenExitAndEntry;
  _wasMovingAtPause = _startRequestedWhilePaused = false;
  if (restart) StartMoving();
}

void SnakeMover::OnGameEndedRunningOff() {
  if (_snakeStats) _snakeStats->SetRegularMoveSpeed();
}

void SnakeMover::CreateSplat() {
  if (!splatTemplate) return;
  // Splats belong to the room they were made in: they sleep and hide with it.
  const auto* rooms = dynamic_cast<const ISnakeLevel*>(_levelManager.get());
  // NewMoveStarted calls this after the cells have advanced, so the splat lies on the cell the
  // head is just leaving.
  plat::Spawn(splatTemplate, {_oldGridPos.x, _oldGridPos.y, 0}, {}, rooms ? rooms->GetActiveRoomObject() : nullptr);
}
