/*
 * Turns changes of the eased score into ticks of rising pitch. _count is the length of the current
 * streak: each tick raises it and restarts the timer, and the timer's end or a room switch clears
 * it.
 */
#include "presentation/ScoreSound.hpp"

#include "economy/Stat.hpp"
#include "platform/scene/Engine.h"
#include "presentation/RandomSound.hpp"

void ScoreSound::OnStart() {
  if (_scoreStat) {
    // The amount present at the start does not count as a change.
    _lastAmount = _scoreStat->EaseAmount();
    _scoreStat->OnEaseChange.Subscribe(plat::Owner(this), plat::ListenerKey("ScoreSound"),
                                       [this](CountedObject& score) { ScoreEaseChanged(score.EaseAmount()); });
  }
  // Subscribed before the level manager's own start raises the first room switch.
  if (!_levelManager) _levelManager = plat::FindImplementer<IRoomSwitches>();
  if (auto* rooms = dynamic_cast<IRoomSwitches*>(_levelManager.get()))
    rooms->RoomSwitches().Subscribe(this, &ScoreSound::RoomSwitched);
}

void ScoreSound::OnDestroy() {
  if (auto* rooms = dynamic_cast<IRoomSwitches*>(_levelManager.get()))
    rooms->RoomSwitches().Unsubscribe(this, &ScoreSound::RoomSwitched);
}

void ScoreSound::RoomSwitched(LevelSegment*) { ResetCount(); }

void ScoreSound::ScoreEaseChanged(int amount) {
  if (amount == _lastAmount) return;
  // Zero is remembered too, so going from 5 to 0 and back to 5 sounds again.
  _lastAmount = amount;
  if (amount == 0) return;
  // Uses the count before this tick: with a step of 0.04 the first three add 0, 0.04 and 0.08.
  _pitchIncrement = _pitchAddStep * static_cast<float>(_count);
  if (RandomSound* sound = _changeSound.get()) sound->Play(false, _pitchIncrement, 1);
  ++_count;
  plat::CancelCall(_reset);
  _reset = plat::Invoke(plat::Owner(this), _resetAfterSec, [this] { ResetCount(); });
}

void ScoreSound::ResetCount() {
  plat::CancelCall(_reset);
  _count = 0;
  _pitchIncrement = 0;
}
