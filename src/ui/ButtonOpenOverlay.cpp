/*
 * Sorts a click into one of three outcomes, tested in order: ignored, closing the copy opened
 * earlier, or creating a new one. _openOverlay carries the state between clicks; once it no longer
 * finds a live overlay, a click can open one again.
 */
#include "ui/ButtonOpenOverlay.hpp"

#include "platform/core/Log.h"
#include "ui/UiFields.hpp"

void ButtonOpenOverlay::ClickAction() {
  if (!_target) {
    plat::Log::Warning("ButtonOpenOverlay " + object().name() + " has no overlay to open");
    return;
  }
  OverlayManager* manager = OverlayManager::script();
  if (!manager || manager->HasVisibleOverlayOfType(std::string_view(_target.type))) return;
  if (Overlay* open = _openOverlay.get()) {
    open->Close();
    return;
  }
  _openOverlay = plat::Ref<Overlay>(manager->CreateAndAddOverlay(_target.prefab, false));
}

void ButtonOpenOverlay::ReadFields(const plat::FieldReader& r) {
  ButtonBase::ReadFields(r);
  // A missing entry reports nothing here; ClickAction then only logs its warning.
  if (const nlohmann::json* target = r.Raw("_target")) {
    if (target->is_object())
      _target = UiFields::ReadTemplateEntry<OverlayManager::OverlayTemplate>(r.Nested(*target, "_target"));
    else
      r.Error("_target", "expected {\"prefab\", \"type\"}");
  }
}
