/*
 * Plays one gem's animation as a chain of tweens. Explode draws the random values and starts a
 * move, a spin and a growth side by side; the end of the move calls MoveToRect, and the end of the
 * flight calls Remove, which destroys the object.
 */
#include "run/ExplosionGem.hpp"

#include "platform/core/Random.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

void ExplosionGem::OnCreate() {
  if (!_rectTransform) _rectTransform = plat::Ref<plat::RectTransform>(plat::RectTransform::Of(object()));
}

void ExplosionGem::Explode(float force) {
  plat::Random& random = plat::EngineRandom();
  const float delay = random.Range(0.0f, kMaxDelay);
  plat::Vec2 direction = random.InsideUnitCircle();
  const float length = direction.Length();
  // Only the angle of the draw is used, as reach sets the distance: a force of 100 gives 70 to 100
  // units. A draw almost at the centre has no usable angle and would divide by nearly zero, so
  // that gem stays in place.
  direction = length < 0.00001f ? plat::Vec2{} : direction / length;
  const float reach = random.Range(0.7f, 1.0f);
  const float spin = random.Range(-kMaxSpin, kMaxSpin);
  const float size = random.Range(1.0f, 1.5f);

  if (plat::RectTransform* rect = _rectTransform.get()) {
    plat::Tweens::AnchorPos(rect, direction * (reach * force), kBurstTime)
        .Relative()
        .Delay(delay)
        .Ease(plat::Ease::OutBack)
        .OnComplete([this] { MoveToRect(); });
  } else {
    // No move means no completion callback, so the next stage is started by hand.
    MoveToRect();
  }
  plat::Tweens::LocalRotate(object(), {0, 0, spin}, kSpinTime).Relative().Delay(delay).Ease(plat::Ease::InQuad);
  // Starts slightly ahead of the move: with a delay of 0.2 s the growth begins at 0.16 s.
  plat::Tweens::Scale(object(), size, kGrowTime).Delay(0.8f * delay).Ease(plat::Ease::OutQuad);
}

void ExplosionGem::MoveToRect() {
  const float pop = plat::EngineRandom().Range(1.3f, 1.5f);
  plat::Tweens::PunchScale(object(), {pop, pop, pop}, kPopTime, 5, 0.3f);
  plat::RectTransform* end = endTransform.get();
  if (!end) {
    // With no target the gem stays for the time the flight would have taken, 0.7 + 0.3 = 1 s, and
    // is then destroyed.
    plat::Destroy(&object(), kWaitBeforeFlight + kFlightTime);
    return;
  }
  plat::Tweens::Move(object(), end->transform().position(), kFlightTime)
      .Delay(kWaitBeforeFlight)
      .Ease(plat::Ease::InQuad)
      .OnComplete([this] { Remove(); });
}

void ExplosionGem::Remove() { plat::Destroy(&object()); }

void ExplosionGem::ReadFields(const plat::FieldReader& r) {
  r.ReadRef("endTransform", endTransform);
  r.ReadRef("_rectTransform", _rectTransform);
}
