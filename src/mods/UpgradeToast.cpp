/*
 * Fills an upgrade toast either from a power-up's data or from another upgrade toast, and punches
 * its container to restart the animation.
 */
#include "mods/UpgradeToast.hpp"

#include "mods/CharacterModData.hpp"
#include "mods/ToastParts.hpp"
#include "platform/scene/Assets.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void UpgradeToast::UpdateContent(const CharacterModData& data) {
  ToastParts::SetNativeSprite(shadow.get(), data.iconShadowGraphic);
  ToastParts::SetNativeSprite(icon.get(), data.iconGraphic);
  // The texts are fetched once here, so a later change in the data doesn't reach a toast already
  // filled.
  if (plat::Text* text = upgradeName.get()) text->SetText(data.upgradeName.Get());
  if (plat::Text* text = description.get()) text->SetText(data.upgradeDescription.Get());
}

void UpgradeToast::UpdateContent(OverlayToast& toast) {
  auto* other = dynamic_cast<UpgradeToast*>(&toast);
  if (!other || other == this) return;
  // Each part is copied only when both toasts have it; otherwise this toast keeps what it shows.
  ToastParts::CopySprite(other->shadow.get(), shadow.get());
  ToastParts::CopySprite(other->icon.get(), icon.get());
  ToastParts::CopyText(other->upgradeName.get(), upgradeName.get());
  ToastParts::CopyText(other->description.get(), description.get());
}

void UpgradeToast::ResetAnimation() { ToastParts::Punch(_container.get()); }

void UpgradeToast::ReadFields(const plat::FieldReader& r) {
  // The base class reads its own fields first, then the references of this toast are added.
  OverlayToast::ReadFields(r);
  r.ReadRef("_container", _container);
  r.ReadRef("shadow", shadow);
  r.ReadRef("icon", icon);
  r.ReadRef("upgradeName", upgradeName);
  r.ReadRef("description", description);
}
