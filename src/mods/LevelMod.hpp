#pragma once
// A curse: a rule bound to one room, applied while the snake is in that room until its keys are
// collected. Every curse starts by making the snake skip three moves' worth of time.
#include "mods/Mod.hpp"

class LevelModData;
class LevelSegment;
class SnakeMover;

class LevelMod : public Mod {
 public:
  static constexpr int kApplyMoveSkips = 3;

  LevelSegment* levelSegment = nullptr;  // the room; it owns the enabler that owns this curse
  LevelModData* levelModData = nullptr;  // data assets live for the process

  void Apply() override;
  void Remove() override {}

 protected:
  static SnakeMover* Snake();
};
