/*
 * Builds a ring of lights from a template when the component is created, then switches them by
 * their index in _lights. The fields must be read before that, or there is no template yet and the
 * ring stays empty.
 */
#include "world/FloorCounter.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "world/FloorCounterLight.hpp"

void FloorCounter::CreateLights() {
  if (!_lightTemplate) return;
  // A count of zero or less skips the loop, so the division by it is never reached.
  for (int i = 0; i < numberOfLights; ++i) {
    const float degrees = 360.0f / static_cast<float>(numberOfLights) * static_cast<float>(i);
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    plat::ObjectRef copy = plat::Spawn(_lightTemplate, transform().position(), {}, &object());
    if (!copy) continue;
    copy->transform().SetLocalEulerAngles({0, 0, degrees});
    // Sine for x and cosine for y put light 0 at (0, 1) and run clockwise: with 10 lights, light 1
    // is at 36 degrees, about (0.59, 0.81).
    copy->transform().SetLocalPosition({std::sin(a), std::cos(a), 0});
    FloorCounterLight* light = copy->GetComponent<FloorCounterLight>();
    if (!light) {
      plat::Log::Warning("FloorCounter: the light template has no FloorCounterLight");
      // A skipped copy gets no entry, so the lights after it move down one index.
      continue;
    }
    light->TurnOn();
    _lights.emplace_back(light);
  }
}

void FloorCounter::LightUntilX(int x) {
  for (int i = 0; i < static_cast<int>(_lights.size()); ++i)
    if (FloorCounterLight* light = _lights[static_cast<std::size_t>(i)].get()) {
      if (i <= x)
        light->TurnOn();
      else
        light->TurnOff();
    }
}

void FloorCounter::Light(int index) {
  if (index < 0 || index >= static_cast<int>(_lights.size())) return;
  if (FloorCounterLight* light = _lights[static_cast<std::size_t>(index)].get()) light->TurnOn();
}

void FloorCounter::ReadFields(const plat::FieldReader& r) {
  r.Read("numberOfLights", numberOfLights);
  std::string light;
  r.Read("_lightTemplate", light);
  if (!light.empty()) _lightTemplate = plat::Engine::Current().LoadTemplate(light);
}
