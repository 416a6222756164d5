#pragma once
// A ring of lights on the floor (the pylon room counts with it): the first light at the top, the
// others clockwise on a unit circle, each turned to face along the ring.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

class FloorCounterLight;

namespace plat {
class FieldReader;
}

class FloorCounter : public plat::Component {
 public:
  int numberOfLights = 10;
  plat::TemplateRef _lightTemplate;  // a FloorCounterLight
  std::vector<plat::Ref<FloorCounterLight>> _lights;

  void CreateLights();
  // Lights 0..x on, the rest off (x + 1 lights lit; a negative x turns all off).
  void LightUntilX(int x);
  // Turns that light on; an index outside the ring does nothing.
  void Light(int index);

  void OnCreate() override { CreateLights(); }
  // numberOfLights, _lightTemplate (template name).
  void ReadFields(const plat::FieldReader& r);
};
