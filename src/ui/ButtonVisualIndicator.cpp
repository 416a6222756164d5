/*
 * Applies one of two looks from a ButtonGraphicsInfo to an image and a set of graphics. Button
 * events lead to VisuallyEnabled and VisuallyDisabled, while Prepare and ChangeButtonGraphicsInfo
 * go through ApplyCurrentLook, which asks the button for its state and calls the same two methods.
 * Without an info nothing is touched, so the look on screen stays.
 */
#include "ui/ButtonVisualIndicator.hpp"

#include "platform/scene/Assets.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "ui/ButtonBase.hpp"
#include "ui/ButtonGraphicsInfo.hpp"
#include "ui/ColorSwatch.hpp"

void ButtonVisualIndicator::Prepare() {
  ButtonComponent::Prepare();
  // The events tell of later changes, so the present state has to be fetched once here.
  ApplyCurrentLook();
}

void ButtonVisualIndicator::VisuallyEnabled() {
  if (!_buttonsGraphicInfo) return;
  if (plat::Image* background = _background.get()) background->SetSprite(_buttonsGraphicInfo->enabledBackgroundGraphic);
  // Without a swatch the graphics keep their present colours, whereas the sprite above is set
  // whatever it holds.
  if (const ColorSwatch* swatch = _buttonsGraphicInfo->enabledGraphicsColor)
    for (const plat::Ref<plat::Graphic>& g : _graphics)
      if (plat::Graphic* graphic = g.get()) graphic->SetColor(swatch->color);
}

void ButtonVisualIndicator::VisuallyDisabled() {
  if (!_buttonsGraphicInfo) return;
  if (plat::Image* background = _background.get())
    background->SetSprite(_buttonsGraphicInfo->disabledBackgroundGraphic);
  if (const ColorSwatch* swatch = _buttonsGraphicInfo->disabledGraphicsColor)
    for (const plat::Ref<plat::Graphic>& g : _graphics)
      if (plat::Graphic* graphic = g.get()) graphic->SetColor(swatch->color);
}

void ButtonVisualIndicator::ChangeButtonGraphicsInfo(ButtonGraphicsInfo* buttonInfo) {
  // Only the pointer is kept, so the info must live as long as this component uses it.
  _buttonsGraphicInfo = buttonInfo;
  ApplyCurrentLook();
}

void ButtonVisualIndicator::ApplyCurrentLook() {
  ButtonBase* button = GetButtonBase();
  if (!button) return;
  if (button->IsVisuallyEnabled())
    VisuallyEnabled();
  else
    VisuallyDisabled();
}

void ButtonVisualIndicator::ReadFields(const plat::FieldReader& r) {
  ButtonComponent::ReadFields(r);
  r.ReadRef("_background", _background);
  r.ReadRefs("_graphics", _graphics);
  r.ReadAsset("_buttonsGraphicInfo", _buttonsGraphicInfo);
}
