#pragma once
// The score's tick: every point counted up plays the change sound, and points in quick succession
// climb in pitch by _pitchAddStep each, until _resetAfterSec passes without a point or the room
// changes.
#include "platform/core/Handle.h"
#include "platform/scene/Calls.h"
#include "platform/scene/Component.h"
#include "presentation/IRoomSwitches.hpp"

class LevelSegment;
class RandomSound;
class Stat;

class ScoreSound : public plat::Component {
 public:
  Stat* _scoreStat = nullptr;
  plat::Ref<RandomSound> _changeSound;
  float _resetAfterSec = 2;
  float _pitchAddStep = 0.04f;
  plat::Ref<plat::Component> _levelManager;  // an IRoomSwitches: the scene's when not set; none without rooms
  float _pitchIncrement = 0;
  int _count = 0;

  // Listens to the score's eased changes and to the room switches.
  void OnStart() override;
  void OnDestroy() override;
  // One eased value of the score. The score may report the same value twice; only a new, non-zero
  // value sounds.
  void ScoreEaseChanged(int amount);
  // The reset timer's end and every room switch.
  void ResetCount();
  void RoomSwitched(LevelSegment* room);

 private:
  plat::CallHandle _reset;
  int _lastAmount = 0;
};
