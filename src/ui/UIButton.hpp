#pragma once
// A button on the interface: a press on its screen area raises OnPressed, the release OnReleased, and
// a click (release over the area) runs Click(). The object needs a hit-test graphic (an image) on
// itself or a child to be pressed.
#include "platform/ui/PointerEvents.h"
#include "ui/ButtonBase.hpp"

class UIButton : public ButtonBase,
                 public plat::IPointerClickHandler,
                 public plat::IPointerDownHandler,
                 public plat::IPointerUpHandler {
 public:
  void OnPointerClick(const plat::PointerEventData& e) override;
  void OnPointerDown(const plat::PointerEventData& e) override;
  void OnPointerUp(const plat::PointerEventData& e) override;

 protected:
  UIButton() = default;
};
