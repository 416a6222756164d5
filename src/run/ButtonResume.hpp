#pragma once
// The pause screen's resume button. It answers only while the run is paused, so a second click on
// the hiding screen resumes nothing.
#include "ui/UIButton.hpp"

class ButtonResume : public UIButton {
 public:
  bool CanClick() override;
  void ClickAction() override;
  bool IsDefaultForKeys() const override { return true; }
};
