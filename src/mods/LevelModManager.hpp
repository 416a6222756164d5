#pragma once
// The curses of the run: decides, room by room, whether a newly entered room is cursed, and applies
// the curse of the room the snake is in. Leaving the room, a pause, the end of the run and a death
// take the curse off; coming back, a resume and a revive put it on again (with its skipped moves);
// collecting the room's keys ends it for good.
#include <vector>

#include "frame/StaticInstance.hpp"
#include "mods/ICurseChance.hpp"
#include "mods/LevelModEnabler.hpp"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Random.h"

class LevelManager;
class LevelModData;
class LevelSegment;

class LevelModManager : public StaticInstance<LevelModManager>, public ICurseChance {
 public:
  static constexpr float kBaseChance = 0.2f;

  plat::Event<LevelModEnabler*> OnModApplied, OnModRemoved, OnModCleared;

  // Settings.
  LevelModData* _testMod = nullptr;  // when set, every room asked gets this curse
  int _modIntroductionLevel = 3;     // rooms the randomizer must have added before any curse
  std::vector<LevelModData*> avaliableMods;
  plat::Ref<LevelManager> _levelManager;
  plat::Ref<plat::Component> _gameManager;  // the run (RunEvents)

  void OnStart() override;
  void OnDestroy() override;

  // The curse for a room asked for the first time (the enabler names it in the trace), or none.
  LevelModData* AskForLevelMod(LevelModEnabler& asking);
  // The same with the draw given: r uniform in [0, 1].
  LevelModData* AskForLevelMod(LevelModEnabler& asking, float r);
  LevelModData* GetRandomMod();
  void ApplyMod();
  void RemoveMod();
  void ModifyChance(float by) override { _chanceModfier += by; }
  float GetChanceModifier() const { return _chanceModfier; }
  int LevelsSinceLastNewMod() const { return _levelsSinceLastNewMod; }
  LevelModEnabler* GetActiveModEnabler() const { return _activeModEnabler.get(); }
  bool IsActive(const LevelModEnabler* enabler) const { return _activeModEnabler.PeekUntilReleased() == enabler; }
  // The development key's choice: the next available curse becomes the test curse (after the last,
  // none again).
  void CycleTestMod();
  // Seeds the curse draws (the run's seed by default).
  void SeedDraws(std::uint64_t seed) { _random = plat::Pcg32(seed); }

  void OnSwitchedLevel(LevelSegment* segment);
  void OnModWasCleared(LevelModEnabler* enabler);
  void OnGameEnded() { RemoveMod(); }
  void OnGamePaused() { RemoveMod(); }
  void OnGameResumed() { ApplyMod(); }
  void OnRevive() { ApplyMod(); }

 private:
  void FindReferences();
  int AddedRooms() const;

  int _levelsSinceLastNewMod = 0;
  float _chanceModfier = 1;
  plat::Ref<LevelModEnabler> _activeModEnabler;
  plat::Pcg32 _random{0};
};
