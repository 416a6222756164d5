#pragma once
// One curse as content: its name (a term), its icon and the template of the curse's object.
#include <string>

#include "platform/loc/LocalizedString.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Assets.h"

class LevelModData : public plat::DataAsset {
 public:
  plat::LocalizedString modName;
  plat::SpritePtr iconGraphic;
  std::string levelMod;  // template of a LevelMod

  // The curse's name in traces and analytics: its template's last path piece.
  std::string ModName() const;

  // "modName" (term), "iconGraphic" {"asset"}, "levelMod" (template name).
  void ReadFields(const plat::FieldReader& r) override;
};
