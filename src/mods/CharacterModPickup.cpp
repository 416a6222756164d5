/*
 * Offers one power-up to the snake and moves its picture between hidden, rising and floating. A
 * hit grants the power-up through the manager, records it, and then lets the base class finish the
 * collection. Hide and Show steer the picture with tweens, while OnUpdate bobs it only when
 * _floating is set, so the two do not write its height at the same time.
 */
#include "mods/CharacterModPickup.hpp"

#include <cmath>
#include <numbers>

#include "mods/CharacterModData.hpp"
#include "mods/CharacterModManager.hpp"
#include "platform/core/Time.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Calls.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"
#include "services/analytics/AnalyticsManager.hpp"
#include "snake/SnakeMover.hpp"

namespace {

plat::Object* PictureObject(const plat::Ref<plat::SpriteRenderer>& renderer) {
  plat::SpriteRenderer* r = renderer.get();
  return r ? &r->object() : nullptr;
}

}  // namespace

void CharacterModPickup::Track(const char* action) const {
  if (!_data) return;
  if (AnalyticsManager* analytics = AnalyticsManager::script())
    analytics->TrackEvent(
        "playdata:pickups:mods:" + AnalyticsManager::MakeEventNameSafe(_data->ModName()) + ":" + action, 1.0f);
}

// Counts an appearance each time data is set; null data counts nothing.
void CharacterModPickup::SetData(CharacterModData* data) {
  _data = data;
  Track("appearances");
}

void CharacterModPickup::ApplyMod(SnakeMover& snake) {
  // The skips are added even when the pickup has no data or the scene has no manager.
  snake.AddMoveSkips(kMoveSkips);
  if (!_data) return;
  if (CharacterModManager* mods = CharacterModManager::script()) mods->AddMod(*_data);
}

void CharacterModPickup::CharacterHit(SnakeMover& snake) {
  // Without this test, a second contact would add the move skips and count the pickup again.
  if (_hidden || IsCollected()) return;
  ApplyMod(snake);
  Track("pickedup");
  CollectibleObject::CharacterHit(snake);
}

void CharacterModPickup::Hide(float hideTime) {
  _hidden = true;
  // Floating must stop before the tween starts, or OnUpdate would overwrite the sinking height
  // each frame.
  _floating = false;
  plat::Object* picture = PictureObject(pickup);
  if (picture) {
    plat::Tweens::KillTweens(picture);
    plat::Tweens::LocalMoveY(*picture, kHiddenY, hideTime).Ease(plat::Ease::InCirc);
  }
  if (plat::SpriteRenderer* s = shadow.get()) {
    plat::Tweens::Fade(s, 0, 0.25f * hideTime);
    s->SetSortingLayer("Floor");
  }
  if (plat::SpriteRenderer* p = pickup.get()) {
    p->SetSortingLayer("Floor");
    // The picture sinks first and fades afterwards. With a hideTime of 0.4, the shadow is gone
    // after 0.1 seconds, while the picture starts to fade at 0.4 and is gone at 0.5.
    plat::Tweens::Fade(p, 0, 0.25f * hideTime).Delay(hideTime);
  }
}

void CharacterModPickup::Show() {
  _hidden = false;
  if (plat::Object* picture = PictureObject(pickup)) {
    plat::Tweens::KillTweens(picture);
    plat::Tweens::LocalMoveY(*picture, kShownY, kShowTime);
  }
  if (plat::SpriteRenderer* s = shadow.get()) plat::Tweens::Fade(s, 1, kShowTime);
  if (plat::SpriteRenderer* p = pickup.get()) plat::Tweens::Fade(p, 1, 0.1f).Delay(0.3f);
  plat::Ref<CharacterModPickup> self(this);
  plat::Invoke(plat::Owner(this), 0.4, [self] {
    // A Hide during the wait sets _hidden again, and this late call must not restart the floating.
    if (CharacterModPickup* p = self.get(); p && !p->_hidden) {
      p->_floating = true;
      p->_floatTime = 0;
    }
  });
}

void CharacterModPickup::OnStart() {
  // A pickup hidden before its start stays still until Show.
  if (!_hidden) _floating = true;
}

void CharacterModPickup::OnUpdate() {
  if (!_floating) return;
  plat::Object* picture = PictureObject(pickup);
  if (!picture) return;
  _floatTime += plat::Time().deltaTime;
  const float phase = 2.0f * std::numbers::pi_v<float> * _floatTime / kFloatPeriod;
  plat::Vec3 p = picture->transform().localPosition();
  // Starting from time 0 the sine is 0, so the bobbing begins at kShownY without a jump; a quarter
  // period later the picture is kFloatHeight higher.
  p.y = kShownY + kFloatHeight * std::sin(phase);
  picture->transform().SetLocalPosition(p);
}

void CharacterModPickup::ReadFields(const plat::FieldReader& r) {
  CollectibleObject::ReadFields(r);
  r.ReadRef("pickup", pickup);
  r.ReadRef("shadow", shadow);
}
