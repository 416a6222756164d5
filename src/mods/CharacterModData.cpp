/*
 * Loads a power-up's content fields and clears the state it gathers during a run, leaving the
 * content untouched.
 */
#include "mods/CharacterModData.hpp"

#include "mods/CharacterMod.hpp"
#include "platform/scene/ComponentFactory.h"

std::string CharacterModData::ModName() const {
  // Only the last slash counts: "mods/tail/Shield" gives "Shield", and a name without a slash is
  // returned whole.
  const std::size_t slash = modTemplate.rfind('/');
  return slash == std::string::npos ? modTemplate : modTemplate.substr(slash + 1);
}

void CharacterModData::ResetRunState() {
  isEnabled = false;
  applied = false;
  currentInstantiatedMod = {};
  roomsSeen.clear();
}

void CharacterModData::ReadFields(const plat::FieldReader& r) {
  r.Read("upgradeName", upgradeName.term);
  r.Read("upgradeDescription", upgradeDescription.term);
  plat::ReadSprite(r, "iconGraphic", iconGraphic);
  plat::ReadSprite(r, "iconShadowGraphic", iconShadowGraphic);
  r.Read("pickupTemplate", pickupTemplate);
  r.Read("modTemplate", modTemplate);
  // An empty template is reported here, at load time, rather than first showing up when the
  // power-up is taken.
  if (modTemplate.empty()) r.Error("modTemplate", "a power-up needs the mod that rides on the tail");
}
