/*
 * Tests a fixed circle for bodies on _playerMask and makes the plate graphic follow the result by
 * colour and size. OnStart must run before the first poll, as it stores the circle's centre and
 * puts the plate graphic in the element's draw order.
 */
#include "world/PressureElement.hpp"

#include "platform/physics/Physics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "ui/AnimationTimingData.hpp"
#include "ui/ColorSwatch.hpp"
#include "ui/SwatchColorFader.hpp"
#include "world/NotRuntimeSorting.hpp"

void PressureElement::OnStart() {
  const plat::Vec3 p = transform().position();
  // Taken once, so the tested circle does not follow an element that moves later.
  _checkPos = {p.x, p.y, 0};
  SwatchColorFader* fader = _colorFader.get();
  plat::SpriteRenderer* plate = fader ? fader->GetSpriteRenderer() : nullptr;
  if (!plate) return;
  if (const auto* sorting = object().GetComponent<NotRuntimeSorting>())
    plate->SetSortingOrder(sorting->GetSortingOrder());
  else if (const plat::SpriteRenderer* own = OwnRenderer(); own && own != plate)
    plate->SetSortingOrder(own->sortingOrder());
}

bool PressureElement::CheckOverLap() {
  plat::Physics* physics = plat::Physics::Current();
  const bool pressed = physics && physics->OverlapCircle(_checkPos.xy(), kCheckRadius, _playerMask);
  if (SwatchColorFader* fader = _colorFader.get()) {
    fader->FadeToSwatch(pressed ? onColor : offColor);
    // Each poll starts a new scale tween, so the previous one is stopped first and two never pull
    // at the same size.
    plat::Tweens::Kill(_scale);
    _scale =
        plat::Tweens::Scale(fader->object(), pressed ? kPressedScale : 1.0f, fader->GetTimingData()->time()).handle();
  }
  return pressed;
}

void PressureElement::OnDestroy() { plat::Tweens::Kill(_scale); }

void PressureElement::ReadFields(const plat::FieldReader& r) {
  HitableElement::ReadFields(r);
  r.ReadRef("_colorFader", _colorFader);
  r.ReadAsset("onColor", onColor);
  r.ReadAsset("offColor", offColor);
  int mask = 0;
  r.Read("_playerMask", mask);
  // Without the field the mask keeps its earlier value instead of becoming 0.
  if (r.Has("_playerMask")) _playerMask = static_cast<plat::LayerMask>(mask);
}
