/*
 * Paints a graphic in a swatch's colour, finding the graphic on its own object at first use when
 * no field names one.
 */
#include "ui/UISwatchColorApplier.hpp"

#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/ui/Graphic.h"
#include "ui/ColorSwatch.hpp"

plat::Graphic* UISwatchColorApplier::GetGraphic() {
  if (_graphic.IsEmpty()) _graphic = plat::Ref<plat::Graphic>(object().GetComponent<plat::Graphic>());
  return _graphic.get();
}

void UISwatchColorApplier::ApplySwatch(ColorSwatch* swatch) {
  if (!swatch) return;
  _currentSwatch = swatch;
  if (plat::Graphic* g = GetGraphic()) g->SetColor(swatch->color);
}

void UISwatchColorApplier::ReadFields(const plat::FieldReader& r) {
  // Read before the swatch, because ApplySwatch needs the graphic at once.
  r.ReadRef("_graphic", _graphic);
  ColorSwatch* swatch = nullptr;
  r.ReadAsset("_currentSwatch", swatch);
  if (swatch) ApplySwatch(swatch);
}
