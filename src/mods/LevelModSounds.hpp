#pragma once
// The curses' sounds: one when a curse is applied, another whenever it is removed (leaving its
// room, a pause, a death or clearing the room).
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

class LevelModEnabler;
class LevelModManager;
class RandomSound;

class LevelModSounds : public plat::Component {
 public:
  plat::Ref<LevelModManager> _levelModManager;  // the scene's when not set
  plat::Ref<RandomSound> _applySound, _clearSound;

  void OnStart() override;
  void OnDestroy() override;

  void OnModApplied(LevelModEnabler* enabler);
  void OnModRemoved(LevelModEnabler* enabler);
};
