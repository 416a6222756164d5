/*
 * Lays a two-colour tint over the camera's view with two sprites, moved and sized to it every
 * frame. Show and Hide share one routine handle, and both fades write through SetOpacity, which
 * combines the stored colours with the strength and the opacity. Show does not enable the sprites
 * itself; Apply does that first.
 */
#include "presentation/ColorGrading.hpp"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"

namespace {
constexpr float kSpriteHeight = 16;  // world units of the gradient sprites at scale 1
constexpr float kSpriteWidth = 1;
}  // namespace

void ColorGrading::OnStart() {
  EnableRamp(false);
  Hide(kFadeSeconds);
}

void ColorGrading::OnLateUpdate() {
  plat::Camera* camera = _camera.get();
  if (!camera) return;
  const plat::Vec3 at = camera->transform().position();
  transform().SetPosition({at.x, at.y, 0});
  const float halfHeight = camera->orthographicSize();
  const int w = plat::Screen::Width(), h = plat::Screen::Height();
  // A screen without a size counts as square, which avoids a division by zero.
  const float aspect = w > 0 && h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1;
  // A little wider and higher than the view, so a shaken camera never shows the edge.
  const float sx = 2.2f * halfHeight * aspect / kSpriteWidth, sy = 2.2f * halfHeight / kSpriteHeight;
  // With a half height of 5 and an aspect of 2 the view is 20 by 10 units; the scale of 22 by
  // 0.6875 covers 22 by 11.
  transform().SetLocalScale({sx, sy, 1});
}

void ColorGrading::Apply(plat::Color colorTop, plat::Color colorBottom) {
  EnableRamp(true);
  // Show takes the bottom colour first, the reverse of this method's order.
  Show(colorBottom, colorTop, kFadeSeconds);
}

void ColorGrading::EnableRamp(bool enable) {
  _on = enable;
  for (plat::SpriteRenderer* r : {_top.get(), _bottom.get()})
    if (r) r->SetEnabled(enable);
}

void ColorGrading::Show(plat::Color bottomColor, plat::Color topColor, float duration) {
  plat::StopRoutine(_fade);
  _bottomColor = bottomColor;
  _topColor = topColor;
  _fade = plat::StartRoutine(*this, ShowRoutine(duration));
}

void ColorGrading::Hide(float duration) {
  plat::StopRoutine(_fade);
  _fade = plat::StartRoutine(*this, HideRoutine(duration));
}

plat::Task ColorGrading::ShowRoutine(float duration) {
  float t = 0;
  while (t < 1) {
    // The floor on the duration avoids a division by zero; SetOpacity clamps an overshoot past 1.
    t += plat::Time().deltaTime / std::max(duration, 0.0001f);
    SetOpacity(t);
    co_await plat::NextFrame{};
  }
}

plat::Task ColorGrading::HideRoutine(float duration) {
  float t = 1;
  while (t > 0) {
    t -= plat::Time().deltaTime / std::max(duration, 0.0001f);
    SetOpacity(t);
    co_await plat::NextFrame{};
  }
  // Reached only when the fade runs out: a Show before that stops this routine, so the sprites
  // stay enabled.
  EnableRamp(false);
}

void ColorGrading::SetOpacity(float opacity) {
  _opacity = std::clamp(opacity, 0.0f, 1.0f);
  if (plat::SpriteRenderer* r = _top.get()) r->SetColor(_topColor.WithAlpha(_topColor.a * _strength * _opacity));
  if (plat::SpriteRenderer* r = _bottom.get())
    r->SetColor(_bottomColor.WithAlpha(_bottomColor.a * _strength * _opacity));
}

void ColorGrading::ReadFields(const plat::FieldReader& r) {
  r.ReadRef("_top", _top);
  r.ReadRef("_bottom", _bottom);
  r.Read("_strength", _strength);
}
