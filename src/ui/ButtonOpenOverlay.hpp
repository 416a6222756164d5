#pragma once
// Opens a copy of an overlay template on top of what is visible; pressed while the copy it opened is
// still there, it closes that copy instead (also while it is closing, so a quick second press never
// opens a second copy). Nothing happens while an overlay of the target's class is visible.
#include "platform/core/Handle.h"
#include "ui/OverlayManager.hpp"
#include "ui/UIButton.hpp"

class ButtonOpenOverlay : public UIButton {
 public:
  OverlayManager::OverlayTemplate _target;
  plat::Ref<Overlay> _openOverlay;

  void ClickAction() override;
  // Authored fields. "_target": {"prefab": template name, "type": the overlay's class}.
  void ReadFields(const plat::FieldReader& r) override;
};
