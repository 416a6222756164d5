/*
 * Turns the curse manager's applied and removed events into clouds and colour grading through
 * IWorldEffects, then raises events of its own. It subscribes on start and unsubscribes on
 * destroy. OnEffectApplied and OnEffectRemove are raised even when no IWorldEffects is found, so
 * their listeners hear of each change either way.
 */
#include "mods/CurseWorldEffectManager.hpp"

#include "mods/LevelModEnabler.hpp"
#include "mods/LevelModManager.hpp"
#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "presentation/IWorldEffects.hpp"
#include "ui/ColorSwatch.hpp"
#include "world/LevelSegment.hpp"

namespace {
// An unset swatch counts as opaque white, so the grading gets a colour in either case.
plat::Color SwatchColor(const ColorSwatch* swatch) { return swatch ? swatch->color : plat::Color{1, 1, 1, 1}; }
}  // namespace

void CurseWorldEffectManager::OnStart() {
  // A manager set beforehand is kept. The one looked up is stored, so that OnDestroy unsubscribes
  // from the same object.
  if (!_levelModManager) _levelModManager = plat::Ref<LevelModManager>(LevelModManager::script());
  if (LevelModManager* curses = _levelModManager.get()) {
    curses->OnModApplied.Subscribe(this, &CurseWorldEffectManager::OnModApplied);
    curses->OnModRemoved.Subscribe(this, &CurseWorldEffectManager::OnModRemoved);
  }
}

void CurseWorldEffectManager::OnDestroy() {
  if (LevelModManager* curses = _levelModManager.PeekUntilReleased()) {
    curses->OnModApplied.Unsubscribe(this, &CurseWorldEffectManager::OnModApplied);
    curses->OnModRemoved.Unsubscribe(this, &CurseWorldEffectManager::OnModRemoved);
  }
}

void CurseWorldEffectManager::OnModApplied(LevelModEnabler* enabler) {
  if (IWorldEffects* effects = IWorldEffects::Find()) {
    // Only the clouds need the room's position; without an enabler or a room the tint is still
    // applied.
    if (LevelSegment* room = enabler ? enabler->Segment() : nullptr) effects->ShowClouds(room->transform().position());
    effects->ApplyColorGrading(SwatchColor(topColorGradingColor), SwatchColor(bottomColorGradingColor));
  }
  OnEffectApplied.Raise();
}

void CurseWorldEffectManager::OnModRemoved(LevelModEnabler* /*enabler*/) {
  if (IWorldEffects* effects = IWorldEffects::Find()) {
    effects->HideClouds();
    effects->RemoveColorGrading();
  }
  OnEffectRemove.Raise();
}

void CurseWorldEffectManager::ReadFields(const plat::FieldReader& r) {
  r.ReadAsset("topColorGradingColor", topColorGradingColor);
  r.ReadAsset("bottomColorGradingColor", bottomColorGradingColor);
}
