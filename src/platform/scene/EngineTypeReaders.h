#pragma once
// The field readers of the engine's particle and interface types, for object template files:
//   ParticleSystem  duration, looping, playOnAwake, startLifetime, startSpeed, startSize,
//                   startRotation (radians; each a number or [min, max]), startColor, gravityModifier,
//                   rateOverTime, bursts [{time, count, cycles, interval}], shape "Point"|"Circle"|"Cone",
//                   radius, coneAngle, colorOverLifetime [{time, color}], simulationSpace "Local"|"World",
//                   maxParticles, sprite {"asset": name} | null, sortingLayer, sortingOrder
//   RectTransform   anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition (the record must come before
//                   the object's other interface components, as code adds it)
//   Canvas          camera (an object name), sortingLayer, sortingOrder, overrideSorting
//   Image           sprite, color, hitTestTarget
//   Text            text, term (translated at copy time), localizedFont (the current language's font),
//                   font, fontSize, bold, bestFit, bestFitRange [min, max], alignment ("MiddleCenter", ...),
//                   lineSpacing, wrap, color, hitTestTarget
// Sorting orders are whole numbers or names from the layer table (LayerNames).
#include <functional>
#include <memory>
#include <string>

namespace plat {

class ComponentFactoryBase;

void RegisterEngineTypeReaders(const std::function<void(std::string, std::unique_ptr<ComponentFactoryBase>)>& add);

}  // namespace plat
