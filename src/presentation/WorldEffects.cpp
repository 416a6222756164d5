/*
 * Gives the game one place to switch the scene's visual effects and reports their state to the
 * dump. Tint and shake calls are handed on to components that do the work, while grey scale and
 * ripple are plain flags kept here. The clouds are spawned by GetClouds when ShowClouds first
 * needs them; hiding and dumping look only at the copy that already exists.
 */
#include "presentation/WorldEffects.hpp"

#include "frame/Dump.hpp"
#include "frame/Trace.hpp"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "presentation/CameraShake.hpp"
#include "presentation/Clouds.hpp"
#include "presentation/ColorGrading.hpp"

namespace {

constexpr const char* kDumpName = "worldEffects";

nlohmann::json ColorJson(plat::Color c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }

}  // namespace

void WorldEffects::OnStart() {
  // The provider outlives this call, so it captures a handle and not the bare pointer, and writes
  // nothing once the handle yields null.
  plat::Ref<WorldEffects> self(this);
  Dump::AddProvider(kDumpName, [self](nlohmann::json& out) {
    WorldEffects* effects = self.get();
    if (!effects) return;
    nlohmann::json e = nlohmann::json::object();
    if (const ColorGrading* tint = effects->_colorGrading.get())
      e["tint"] = {{"on", tint->IsOn()},
                   {"opacity", tint->Opacity()},
                   {"top", ColorJson(tint->TopColor())},
                   {"bottom", ColorJson(tint->BottomColor())}};
    // Reads _clouds directly: going through GetClouds would make a mere dump spawn the clouds.
    // Without them the key is written as null, whereas a missing tint leaves its key out.
    if (const Clouds* clouds = effects->_clouds.get())
      e["clouds"] = {{"shown", clouds->IsShown()},
                     {"alpha", clouds->Alpha()},
                     {"cell", Trace::CellAt(clouds->transform().position())}};
    else
      e["clouds"] = nullptr;
    e["greyScale"] = effects->_greyScale;
    e["ripple"] = effects->_ripple;
    const plat::Camera* camera = effects->_camera.get();
    // The shake is looked up on the camera's object at each dump, so null means either no camera
    // or no shake on it.
    const CameraShake* shake = camera ? camera->object().GetComponent<CameraShake>() : nullptr;
    e["shake"] = shake ? nlohmann::json{{"magnitude", shake->magnitude}} : nlohmann::json(nullptr);
    out["worldEffects"] = e;
  });
}

// Must use the name given to AddProvider, or the provider would stay registered.
void WorldEffects::OnDestroy() { Dump::RemoveProvider(kDumpName); }

void WorldEffects::ApplyColorGrading(plat::Color top, plat::Color bottom) {
  if (ColorGrading* tint = _colorGrading.get()) tint->Apply(top, bottom);
}

void WorldEffects::RemoveColorGrading() {
  if (ColorGrading* tint = _colorGrading.get()) tint->Remove();
}

// The grey-scale and ripple passes belong in the renderer's full-screen chain, which has none yet:
// the switches are kept (and dumped), and the log says the picture does not show them.
void WorldEffects::SetGreyScale(bool on) {
  _greyScale = on;
  if (on) plat::Log::Info("WorldEffects: grey scale switched on, not drawn yet (no full-screen pass)");
}

void WorldEffects::SetRipple(bool on) {
  _ripple = on;
  if (on) plat::Log::Info("WorldEffects: ripple switched on, not drawn yet (no full-screen pass)");
}

CameraShake* WorldEffects::AddCameraShake() {
  plat::Camera* camera = _camera.get();
  // Callers have to expect null here: without a camera there is no object to carry the shake.
  if (!camera) return nullptr;
  CameraShake& shake = camera->object().AddComponent<CameraShake>();
  // The counter is raised before it is added, so the first shake is seeded with 0x5eed0001 and the
  // second with 0x5eed0002. Each shake gets its own seed, and the same order of calls gives the
  // same seeds again.
  shake.Seed(0x5eed0000u + ++_shakes);
  return &shake;
}

Clouds* WorldEffects::GetClouds() {
  if (!_clouds && !_cloudsTemplate.empty()) {
    plat::ObjectRef copy = plat::Spawn(plat::Engine::Current().LoadTemplate(_cloudsTemplate), {}, {});
    Clouds* clouds = copy ? copy->GetComponent<Clouds>() : nullptr;
    if (!clouds) {
      plat::Log::Error("WorldEffects: \"" + _cloudsTemplate + "\" is not a clouds template");
      // A spawned copy that has no Clouds is of no use and would otherwise stay in the scene.
      if (copy) plat::Engine::Current().Destroy(copy.get());
      // Forgetting the name makes a failure final: later calls skip the block and return null,
      // instead of loading and logging again.
      _cloudsTemplate.clear();
    }
    _clouds = plat::Ref<Clouds>(clouds);
  }
  return _clouds.get();
}

void WorldEffects::ShowClouds(plat::Vec3 at) {
  if (Clouds* clouds = GetClouds()) {
    // Placed before it is shown, so the clouds do not appear at their previous spot.
    clouds->transform().SetPosition(at);
    clouds->Show();
  }
}

void WorldEffects::HideClouds() {
  // Clouds that were never made need no hiding, so this does not create them.
  if (Clouds* clouds = _clouds.get()) clouds->Hide();
}
