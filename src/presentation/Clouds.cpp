/*
 * Drifts a set of sprites sideways in a wrapping band and fades them together. Show and Hide stop
 * the running fade before starting their own, which continues from the current _fade, so reversing
 * halfway does not jump. SetFade passes the value on to the sprites; at 0 it disables them and
 * OnUpdate stops moving them.
 */
#include "presentation/Clouds.hpp"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"

void Clouds::OnStart() { SetFade(_fade); }

void Clouds::OnUpdate() {
  if (_fade <= 0) return;
  const float dt = plat::Time().deltaTime;
  const float half = _width / 2;
  for (std::size_t i = 0; i < _puffs.size(); ++i) {
    plat::SpriteRenderer* puff = _puffs[i].get();
    if (!puff) continue;
    plat::Transform& t = puff->transform();
    plat::Vec3 p = t.localPosition();
    // By index, puffs move at 1, 1.35 or 1.7 times _speed, so neighbours drift apart.
    p.x += _speed * (1 + 0.35f * static_cast<float>(i % 3)) * dt;
    // Subtracting the width keeps the overshoot: with _width 20, 10.3 becomes -9.7.
    if (p.x > half) p.x -= _width;
    t.SetLocalPosition(p);
  }
}

void Clouds::Show() {
  _shown = true;
  plat::StopRoutine(_routine);
  _routine = plat::StartRoutine(*this, FadeRoutine(1));
}

void Clouds::Hide() {
  _shown = false;
  plat::StopRoutine(_routine);
  _routine = plat::StartRoutine(*this, FadeRoutine(0));
}

plat::Task Clouds::FadeRoutine(float to) {
  const float step = 1 / std::max(_fadeSeconds, 0.0001f);
  while (_fade != to) {
    const float d = step * plat::Time().deltaTime;
    // Limiting the step to the target makes _fade equal it exactly, which the loop needs to end.
    SetFade(to > _fade ? std::min(to, _fade + d) : std::max(to, _fade - d));
    co_await plat::NextFrame{};
  }
}

void Clouds::SetFade(float fade) {
  _fade = std::clamp(fade, 0.0f, 1.0f);
  for (const plat::Ref<plat::SpriteRenderer>& ref : _puffs)
    if (plat::SpriteRenderer* puff = ref.get()) {
      puff->SetEnabled(_fade > 0);
      puff->SetColor(puff->color().WithAlpha(_alpha * _fade));
    }
}

void Clouds::ReadFields(const plat::FieldReader& r) {
  r.ReadRefs("_puffs", _puffs);
  r.Read("_width", _width);
  r.Read("_speed", _speed);
  r.Read("_alpha", _alpha);
  r.Read("_fadeSeconds", _fadeSeconds);
}
