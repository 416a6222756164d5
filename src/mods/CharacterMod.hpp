#pragma once
// A power-up riding on one of the snake's tail links for the rest of the run. Its rule is applied
// once per run (by the manager); after a revive a new object rides on a regrown link.
#include "mods/Mod.hpp"
#include "platform/core/Handle.h"

class CharacterModData;
class LevelSegment;
class SnakeMover;
class SnakeTailLink;

class CharacterMod : public Mod {
 public:
  static constexpr float kAnimateInFrom = 1.0f;  // local height the mod drops from onto its link
  static constexpr float kRestHeight = 0.1f;
  static constexpr float kAnimateInTime = 0.4f;

  plat::Ref<SnakeTailLink> tailSegment;
  plat::Ref<SnakeMover> snakeMover;
  CharacterModData* data = nullptr;  // the power-up it belongs to (assets outlive the scene)

  void Apply() override {}
  void Remove() override {}
  // A room became active.
  virtual void EnterSegment(LevelSegment& /*segment*/) {}
  void AnimateIn();
  // Shown while its link's picture is: a link outside the active room hides, and its mod with it.
  void OnLateUpdate() override;

 private:
  bool _shown = true;
};
