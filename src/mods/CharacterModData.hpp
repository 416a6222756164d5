#pragma once
// One power-up as content: its name and description (terms), the icon and shadow the toast shows,
// the pickup a display offers and the mod that rides on the tail. It also carries the power-up's
// state for the current run, which the character-mod manager clears when its scene goes.
#include <set>
#include <string>

#include "platform/core/Handle.h"
#include "platform/loc/LocalizedString.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Assets.h"

class CharacterMod;

class CharacterModData : public plat::DataAsset {
 public:
  plat::LocalizedString upgradeName, upgradeDescription;
  plat::SpritePtr iconGraphic, iconShadowGraphic;
  std::string pickupTemplate;  // a CharacterModPickup
  std::string modTemplate;     // the CharacterMod riding on a link

  // Run-time.
  bool isEnabled = false;  // taken in this run
  bool applied = false;    // its rule was applied in this run (once, whatever revives follow)
  plat::Ref<CharacterMod> currentInstantiatedMod;
  std::set<std::string> roomsSeen;  // rooms a mod that acts on entry has already met in this run

  // The mod's name in traces and analytics: its mod template's last path piece.
  std::string ModName() const;
  void ResetRunState();

  // "upgradeName", "upgradeDescription" (terms), "iconGraphic", "iconShadowGraphic" {"asset"},
  // "pickupTemplate", "modTemplate" (template names).
  void ReadFields(const plat::FieldReader& r) override;
};
