/*
 * Loads both looks from their authored fields; ButtonVisualIndicator leaves the colours alone
 * where a swatch is null, but makes no such check for a sprite.
 */
#include "ui/ButtonGraphicsInfo.hpp"

#include "platform/scene/ComponentFactory.h"
#include "ui/ColorSwatch.hpp"

void ButtonGraphicsInfo::ReadFields(const plat::FieldReader& r) {
  plat::ReadSprite(r, "enabledBackgroundGraphic", enabledBackgroundGraphic);
  r.ReadAsset("enabledGraphicsColor", enabledGraphicsColor);
  plat::ReadSprite(r, "disabledBackgroundGraphic", disabledBackgroundGraphic);
  r.ReadAsset("disabledGraphicsColor", disabledGraphicsColor);
}
