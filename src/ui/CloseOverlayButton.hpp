#pragma once
// Closes the overlay that contains the button.
#include "ui/UIButton.hpp"

class CloseOverlayButton : public UIButton {
 public:
  void ClickAction() override;
  bool IsBackForKeys() const override { return true; }
};
