/*
 * Loads a curse's content fields and derives its trace name from the template path.
 */
#include "mods/LevelModData.hpp"

#include "platform/scene/ComponentFactory.h"

std::string LevelModData::ModName() const {
  // "a/b/Dark" gives "Dark"; a path without a slash is returned whole.
  const std::size_t slash = levelMod.rfind('/');
  return slash == std::string::npos ? levelMod : levelMod.substr(slash + 1);
}

void LevelModData::ReadFields(const plat::FieldReader& r) {
  r.Read("modName", modName.term);
  plat::ReadSprite(r, "iconGraphic", iconGraphic);
  r.Read("levelMod", levelMod);
  if (levelMod.empty()) r.Error("levelMod", "a curse needs the template of its rule");
}
