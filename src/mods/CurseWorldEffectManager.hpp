#pragma once
// What the world looks like under a curse: while one is applied the room is covered with clouds and
// the view is tinted from the bottom swatch to the top one; both fade away when it is removed.
#include "frame/StaticInstance.hpp"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace plat {
class FieldReader;
}  // namespace plat

class ColorSwatch;
class LevelModEnabler;
class LevelModManager;

class CurseWorldEffectManager : public StaticInstance<CurseWorldEffectManager> {
 public:
  plat::Event<> OnEffectApplied, OnEffectRemove;
  const ColorSwatch* topColorGradingColor = nullptr;
  const ColorSwatch* bottomColorGradingColor = nullptr;
  plat::Ref<LevelModManager> _levelModManager;  // the scene's when not set

  void OnStart() override;
  void OnDestroy() override;

  void OnModApplied(LevelModEnabler* enabler);
  void OnModRemoved(LevelModEnabler* enabler);

  // "topColorGradingColor", "bottomColorGradingColor" (swatches).
  void ReadFields(const plat::FieldReader& r);
};
