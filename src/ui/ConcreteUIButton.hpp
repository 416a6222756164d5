#pragma once
// A button whose click does nothing itself: its effect comes from its components and from whoever
// listens to OnClickAllowed.
#include "ui/UIButton.hpp"

class ConcreteUIButton : public UIButton {
 public:
  void ClickAction() override {}
};
