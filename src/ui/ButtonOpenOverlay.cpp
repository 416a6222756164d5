/*
 * Makes the button a toggle for the copy it opened: close it while it exists, otherwise create
 * one.
 */
#include "ui/ButtonOpenOverlay.hpp"

#include "platform/core/Log.h"

void ButtonOpenOverlay::ClickAction() {
  if (!_target) {
    plat::Log::Warning("ButtonOpenOverlay " + object().name() + " has no overlay to open");
    return;
  }
  OverlayManager* manager = OverlayManager::script();
  if (!manager || manager->HasVisibleOverlayOfType(std::string_view(_target.type))) return;
  // Once the copy is destroyed the ref is empty, and the next click opens a new one.
  if (Overlay* open = _openOverlay.get()) {
    open->Close();
    return;
  }
  _openOverlay = plat::Ref<Overlay>(manager->CreateAndAddOverlay(_target.prefab, false));
}
