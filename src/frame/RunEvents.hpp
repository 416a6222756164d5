#pragma once
// What the rest of the game hears of a run: its start, end, pause, resume and revive. The game
// manager raises them; the snake, the camera, the rooms' ledges and the sounds listen without
// knowing the run itself. A listener keeps a handle on the component that raises them.
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

class RunEvents {
 public:
  virtual ~RunEvents() = default;

  plat::Event<> OnGameStarted, OnGameEnded, OnGamePaused, OnGameResumed, OnRevive;

  // The scene's run, as a handle on its component; none in a scene without one.
  static plat::Ref<plat::Component> Find() { return plat::FindImplementer<RunEvents>(); }
  // The events behind such a handle (none when it is empty or names something else).
  static RunEvents* Of(plat::Component* run) { return dynamic_cast<RunEvents*>(run); }
};
