#pragma once
// Swaps a button's look between enabled and disabled: the background image takes the info's sprite
// and every listed graphic its colour. The look matching the button is applied as soon as the
// component is prepared, and again whenever the info changes.
#include <vector>

#include "platform/core/Handle.h"
#include "ui/ButtonComponent.hpp"

class ButtonGraphicsInfo;
namespace plat {
class Graphic;
class Image;
}  // namespace plat

class ButtonVisualIndicator : public ButtonComponent {
 public:
  plat::Ref<plat::Image> _background;
  std::vector<plat::Ref<plat::Graphic>> _graphics;
  ButtonGraphicsInfo* _buttonsGraphicInfo = nullptr;

  void Prepare() override;
  void VisuallyEnabled() override;
  void VisuallyDisabled() override;

  ButtonGraphicsInfo* GetButtonGraphicsInfo() const { return _buttonsGraphicInfo; }
  void ChangeButtonGraphicsInfo(ButtonGraphicsInfo* buttonInfo);
  void ReadFields(const plat::FieldReader& r) override;

 private:
  void ApplyCurrentLook();
};
