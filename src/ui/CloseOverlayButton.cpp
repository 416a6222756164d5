/*
 * Looks up the hierarchy for an overlay to close; without one a click does nothing.
 */
#include "ui/CloseOverlayButton.hpp"

#include "platform/scene/Object.h"
#include "ui/Overlay.hpp"

void CloseOverlayButton::ClickAction() {
  if (Overlay* overlay = object().GetComponentInParent<Overlay>(true)) overlay->Close();
}
