#pragma once
// What the mixer's moods need from the run: the event raised when a run ends. The game manager
// implements it; a sound finds it in its scene.
#include "platform/core/Event.h"

class IRunEnds {
 public:
  virtual ~IRunEnds() = default;
  virtual plat::Event<>& RunEnds() = 0;
};
