#include "run/CollectibleObject.hpp"

#include <algorithm>
#include <cmath>

#include "frame/PauseableLifetime.hpp"
#include "frame/Trace.hpp"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/scene/PerEngine.h"
#include "presentation/RandomSound.hpp"
#include "run/PickupParticles.hpp"
#include "snake/SnakeMover.hpp"
#include "ui/ColorSwatch.hpp"
#include "world/LevelSegment.hpp"

namespace {

// The last pickup's sound, shared by every collectible of the engine.
struct PitchState {
  bool any = false;     // no pickup has sounded in this scene yet
  int sceneHandle = 0;  // the scene load it sounded in
  float lastPickupTime = 0;
  float pitch = 0;
};

PitchState& Pitch() {
  static plat::PerEngine<PitchState> state;
  return state.Get();
}

}  // namespace

float CollectibleObject::TakePitchRaise() {
  plat::Engine& engine = plat::Engine::Current();
  const float t = engine.time().timeSinceSceneLoad;
  const int scene = engine.ActiveScene().handle;
  PitchState& s = Pitch();
  // The clock restarts with every scene load, so a time from an earlier scene says nothing.
  const bool quick = s.any && s.sceneHandle == scene && t - s.lastPickupTime < kQuickSuccession;
  const float raise = quick ? std::min(s.pitch + kPitchStep, kMaxPitchRaise) : 0.0f;
  s = {true, scene, t, raise};
  return raise;
}

float CollectibleObject::LastPitchRaise() { return Pitch().pitch; }

void CollectibleObject::ResetPitch() { Pitch() = {}; }

void CollectibleObject::CharacterHit(SnakeMover& snake) {
  if (_collected) return;
  _collector = plat::Ref<SnakeMover>(&snake);
  Collect();
}

SnakeMover* CollectibleObject::Collector() const {
  if (SnakeMover* snake = _collector.get()) return snake;
  return plat::FindFirst<SnakeMover>();
}

void CollectibleObject::Collect() {
  if (_collected) return;
  _collected = true;
  CollectReward();

  const plat::Vec3 at = transform().position();
  nlohmann::json line = {{"kind", ElementKind()}, {"cell", Trace::CellAt(at)}};
  if (const LevelSegment* room = object().GetComponentInParent<LevelSegment>(false)) line["room"] = room->GetMapKey();
  AddTraceFields(line);
  Trace::Write("Pickup", std::move(line));

  OnCollect.Raise();
  PlayHitSoundRising();
  SpawnParticles();
  plat::Destroy(&object());
}

void CollectibleObject::Remove() { OnCollect.Raise(); }

void CollectibleObject::PlayHitSoundRising() {
  auto* sound = dynamic_cast<RandomSound*>(hitSound.get());
  if (!sound) return;
  const float raise = TakePitchRaise();
  plat::Object& soundObject = sound->object();
  if (&soundObject == &object()) {
    // Nothing to detach: a copy at the root outlives the pickup instead.
    sound->Play(true, raise);
    return;
  }
  // Detached so that it plays on after the pickup is gone, for its clip's length on the freeze's clock
  // (a sound held by the freeze is not cut off).
  soundObject.SetParent(nullptr, true);
  plat::AudioSource* played = sound->Play(false, raise);
  soundObject.AddComponent<PauseableLifetime>().RemoveAfter(played ? played->ClipLength() : 0.0f);
}

void CollectibleObject::SpawnParticles() {
  if (!pickupParticlesTemplate) return;
  plat::ObjectRef copy = plat::Spawn(pickupParticlesTemplate, transform().position(), {0, 0, 0});
  if (!copy) return;
  // Setup schedules the copy's own end; without it every pickup would leave an object behind.
  if (PickupParticles* particles = copy->GetComponent<PickupParticles>())
    particles->Setup(_particleColor);
  else
    plat::Destroy(copy.get(), PickupParticles::kFallbackLifetime);
}

void CollectibleObject::ReadFields(const plat::FieldReader& r) {
  HitableElement::ReadFields(r);
  std::string particles;
  r.Read("pickupParticles", particles);
  if (!particles.empty()) pickupParticlesTemplate = plat::Engine::Current().LoadTemplate(particles);
  r.ReadAsset("_particleColor", _particleColor);
}
