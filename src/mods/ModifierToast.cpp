/*
 * Shows an icon and a text, and can take over the content of another toast of the same type.
 */
#include "mods/ModifierToast.hpp"

#include "mods/ToastParts.hpp"
#include "platform/scene/Assets.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void ModifierToast::SetIcon(const plat::SpritePtr& icon) { ToastParts::SetNativeSprite(_icon.get(), icon); }

void ModifierToast::SetText(const std::string& text) {
  if (plat::Text* label = _text.get()) label->SetText(text);
}

std::string ModifierToast::GetText() const {
  const plat::Text* label = _text.get();
  return label ? label->text() : std::string();
}

plat::SpritePtr ModifierToast::GetIconSprite() const {
  const plat::Image* icon = _icon.get();
  return icon ? icon->sprite() : nullptr;
}

void ModifierToast::UpdateContent(OverlayToast& toast) {
  // A toast of another type, or this one itself, changes nothing.
  auto* other = dynamic_cast<ModifierToast*>(&toast);
  if (!other || other == this) return;
  SetIcon(other->GetIconSprite());
  // Passing through GetText and GetIconSprite means a missing label or icon on the other toast
  // blanks this one's, where keeping the old content might be expected.
  SetText(other->GetText());
}

void ModifierToast::ResetAnimation() { ToastParts::Punch(_container.get()); }

void ModifierToast::ReadFields(const plat::FieldReader& r) {
  OverlayToast::ReadFields(r);
  r.ReadRef("_container", _container);
  r.ReadRef("_icon", _icon);
  r.ReadRef("_text", _text);
}
