/*
 * Binds a component to the Overlay on its own object; OnCreate() overwrites whatever reference was
 * set before, even with none.
 */
#include "ui/OverlayComponent.hpp"

#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "ui/Overlay.hpp"

void OverlayComponent::OnCreate() {
  overlay = plat::Ref<Overlay>(object().GetComponent<Overlay>());
  if (!overlay) plat::Log::Error("OverlayComponents require an overlay");
}

void OverlayComponent::ReadFields(const plat::FieldReader& r) { r.ReadRef("overlay", overlay); }
