#pragma once
// Hears every room switch and, for now, leaves the room's keys as they are: what it should do to a
// room's keys is not settled, so no display offers it.
#include "mods/CharacterMod.hpp"

class LevelManager;

class LessKeys : public CharacterMod {
 public:
  plat::Ref<LevelManager> _levelManager;
  plat::Ref<plat::Component> _keyPick;  // a key it would collect; nothing picks one yet

  void Apply() override;
  void Remove() override;
  void OnDestroy() override { Remove(); }
  void RemoveRandomKey(LevelSegment* segment);
};
