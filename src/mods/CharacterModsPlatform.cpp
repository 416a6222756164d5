/*
 * Spawns the offered pickup on a platform and, when the display closes the offer, plays the
 * platform's end as a routine. Prepare fills _characterMod, which the display then reads to
 * subscribe to the pickup. Close disarms that pickup at once and leaves the timed part to Closing;
 * _closing makes later calls do nothing.
 */
#include "mods/CharacterModsPlatform.hpp"

#include "mods/CharacterModData.hpp"
#include "mods/CharacterModPickup.hpp"
#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"
#include "ui/ColorSwatch.hpp"

void CharacterModsPlatform::Prepare(CharacterModsDisplay& /*display*/, CharacterModData& data) {
  const plat::TemplateRef prefab = plat::Engine::Current().LoadTemplate(data.pickupTemplate);
  plat::ObjectRef copy = plat::Spawn(prefab, transform().position(), {}, &object());
  CharacterModPickup* pickup = copy ? copy->GetComponent<CharacterModPickup>() : nullptr;
  if (!pickup) {
    // With a wrong template _characterMod stays empty, so the display skips its subscription and
    // Close has only the hole to animate.
    plat::Log::Error("CharacterModsPlatform: \"" + data.pickupTemplate + "\" is not a power-up pickup template");
    if (copy) plat::Engine::Current().Destroy(copy.get());
    return;
  }
  copy->transform().SetLocalPosition({0, 0, 0});
  _characterMod = plat::Ref<CharacterModPickup>(pickup);
  pickup->SetData(&data);
}

void CharacterModsPlatform::Close(float delay) {
  if (_closing) return;
  _closing = true;
  if (CharacterModPickup* pickup = _characterMod.get()) pickup->SetAsHidden();
  if (plat::SpriteRenderer* hole = _hole.get(); hole && _colorSwatch) hole->SetColor(_colorSwatch->color);
  _close = plat::StartRoutine(*this, Closing(delay));
}

plat::Task CharacterModsPlatform::Closing(float delay) {
  co_await plat::WaitSeconds{delay};
  // The taken pickup is gone already; the others sink away.
  if (CharacterModPickup* pickup = _characterMod.get()) pickup->Hide(CharacterModPickup::kHideTime);
  plat::SpriteRenderer* hole = _hole.get();
  if (!hole) co_return;
  plat::Tweens::Scale(hole->object(), 1.0f, kHoleOpenTime).Ease(plat::Ease::OutBack);
  // Both tweens are started together, so the delay counts from the opening: the hole opens over
  // 0.7 s, stays open until 1.4 s and is shut at 1.9 s. The pickup's 0.7 s hide time falls within
  // the opening.
  plat::Tweens::Scale(hole->object(), 0.0f, kHoleCloseTime).Ease(plat::Ease::InBack).Delay(2 * kHoleOpenTime);
}

void CharacterModsPlatform::ReadFields(const plat::FieldReader& r) {
  r.ReadRef("_platform", _platform);
  r.ReadRef("_hole", _hole);
  r.ReadAsset("_colorSwatch", _colorSwatch);
}
