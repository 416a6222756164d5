#pragma once
// Announces a taken power-up: its icon on its shadow, its name and what it does. It stays until the
// character-mod manager hides it (the next room, a pause, the end of the run).
#include "platform/core/Handle.h"
#include "ui/OverlayToast.hpp"

namespace plat {
class Image;
class RectTransform;
class Text;
}  // namespace plat

class CharacterModData;

class UpgradeToast : public OverlayToast {
 public:
  plat::Ref<plat::RectTransform> _container;
  plat::Ref<plat::Image> shadow, icon;
  plat::Ref<plat::Text> upgradeName, description;

  // The icon and shadow at their native size, the name and description in the current language.
  void UpdateContent(const CharacterModData& data);
  void UpdateContent(OverlayToast& toast) override;
  void ResetAnimation() override;
  // OverlayToast's fields, _container, shadow, icon, upgradeName, description {"ref"}.
  void ReadFields(const plat::FieldReader& r) override;
};
