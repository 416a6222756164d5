#pragma once
// Sets an interface graphic's colour from a swatch and remembers which.
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

class ColorSwatch;

namespace plat {
class FieldReader;
class Graphic;
}  // namespace plat

class UISwatchColorApplier : public plat::Component {
 public:
  ColorSwatch* _currentSwatch = nullptr;
  plat::Ref<plat::Graphic> _graphic;

  void ApplySwatch(ColorSwatch* swatch);
  plat::Graphic* GetGraphic();
  // Authored fields. The swatch ("_currentSwatch") is applied as it is read.
  void ReadFields(const plat::FieldReader& r);
};
