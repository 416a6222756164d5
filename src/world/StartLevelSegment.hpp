#pragma once
// The room a run starts in: every doorway opens at its start step, the frame after it was placed (so
// the run's first room counts its doorways as locked exits, and they open before the first move).
#include "world/LevelSegment.hpp"

class StartLevelSegment : public LevelSegment {
 public:
  void OnStart() override;
};
