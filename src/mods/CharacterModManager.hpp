#pragma once
// The power-ups of the run, in the order taken. Taking one puts its mod on the first tail link
// without one and applies its rule, once for the whole run; when no link is free (an empty tail after
// a revive, or every link already carrying one) the mod waits for the next new link. After a revive
// the mods ride again, one per regrown link, in the order taken, without applying their rules again.
#include <set>
#include <string>
#include <vector>

#include "frame/StaticInstance.hpp"
#include "platform/core/Handle.h"
#include "snake/ITailModAssigner.hpp"

class CharacterModData;
class LevelManager;
class LevelSegment;
class SnakeMover;
class SnakeTailManager;
class UpgradeToast;

class CharacterModManager : public StaticInstance<CharacterModManager>, public ITailModAssigner {
 public:
  // Settings; missing references are looked up in the scene.
  plat::Ref<plat::Component> _gameManager;  // the run (RunEvents)
  plat::Ref<LevelManager> _levelManager;
  plat::Ref<SnakeTailManager> _tailManager;
  plat::Ref<SnakeMover> _snakeMover;

  void OnStart() override;
  void OnDestroy() override;

  void AddMod(CharacterModData& data);
  const std::vector<CharacterModData*>& GetActiveCharacterMods() const { return _activeCharacterMods; }
  // Puts a copy of the data's mod on the link; its rule is applied when `callApply` and not yet
  // applied in this run.
  void InstantiateCharacterUpgrade(CharacterModData& data, SnakeTailLink& tail, bool callApply);
  void AssignCharacterModToTailSegmentIfNeeded(SnakeTailLink& tail) override;
  // The first taken mod (in the order taken) without a live object, or none.
  CharacterModData* GetUninstantiatedButEnabledMod() const;
  void HideToast();
  UpgradeToast* GetUpgradeToast() const;

  // Offers whose mod was taken, by room and cell: a room built again after its release offers
  // nothing where the snake already chose.
  void OfferClosed(const std::string& offer) { _closedOffers.insert(offer); }
  bool WasOfferClosed(const std::string& offer) const { return _closedOffers.count(offer) > 0; }

  void OnSwitchedLevel(LevelSegment* segment);
  void OnGamePaused() { HideToast(); }
  void OnGameEnded() { HideToast(); }

 private:
  void FindReferences();
  void ShowToast(const CharacterModData& data);

  std::vector<CharacterModData*> _activeCharacterMods;
  std::set<std::string> _closedOffers;
  plat::Ref<UpgradeToast> _upgradeToast;  // the toast on screen, if any
};
