#pragma once
// One platform of a power-up display: it carries the offered pickup; when the offer closes, a hole
// opens under it in the swatch's colour and closes again after the pickup has sunk away.
#include <string>

#include "platform/core/Handle.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace plat {
class FieldReader;
}  // namespace plat

class CharacterModData;
class CharacterModPickup;
class CharacterModsDisplay;
class ColorSwatch;

class CharacterModsPlatform : public plat::Component {
 public:
  static constexpr float kHoleOpenTime = 0.7f;
  static constexpr float kHoleCloseTime = 0.5f;

  plat::Ref<CharacterModPickup> _characterMod;
  plat::Ref<plat::SpriteRenderer> _platform, _hole;
  const ColorSwatch* _colorSwatch = nullptr;

  // Puts a copy of the data's pickup on the platform.
  void Prepare(CharacterModsDisplay& display, CharacterModData& data);
  CharacterModPickup* GetCharacterMod() const { return _characterMod.get(); }
  // The pickup ignores the head at once; after `delay` it sinks away and the hole opens and closes.
  void Close(float delay);
  bool IsClosing() const { return _closing; }

  // _platform, _hole {"ref"}, _colorSwatch {"asset"}.
  void ReadFields(const plat::FieldReader& r);

 private:
  plat::Task Closing(float delay);

  plat::RoutineHandle _close;
  bool _closing = false;
};
