#pragma once
// Base of everything the snake picks up by running over it (keys, tokens, power-ups). Collecting
// happens once: the kind's own reward, then OnCollect, the hit sound (higher and higher for pickups
// in quick succession), particles where it lay, and the pickup is gone.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/scene/Engine.h"
#include "snake/HitableElement.hpp"

class ColorSwatch;
class SnakeMover;

class CollectibleObject : public HitableElement {
 public:
  // Pickups closer together than this sound a step higher than the one before.
  static constexpr float kQuickSuccession = 0.5f;
  static constexpr float kPitchStep = 0.05f;
  static constexpr float kMaxPitchRaise = 0.5f;

  plat::Event<> OnCollect;                    // collected, or removed
  plat::TemplateRef pickupParticlesTemplate;  // a PickupParticles, or none
  const ColorSwatch* _particleColor = nullptr;

  // Runs once per pickup: a second call (two contacts in one frame, a magnet's flight ending on a
  // key the head already took) does nothing.
  void Collect();
  // Raises OnCollect only; the object stays.
  virtual void Remove();
  bool IsCollected() const { return _collected; }

  // The snake that ran over it; the first one in the scene when it was collected some other way.
  void CharacterHit(SnakeMover& snake) override;

  // The pitch raise for a pickup sounding now, and the clock it is measured on: seconds since the
  // scene was loaded. A pickup in a newly loaded scene never continues the last scene's climb.
  static float TakePitchRaise();
  static float LastPitchRaise();
  static void ResetPitch();

  // HitableElement's fields, "pickupParticles" (a template name) and "_particleColor" {"asset"}.
  void ReadFields(const plat::FieldReader& r) override;

 protected:
  // The kind's reward, before the shared steps. Runs at most once.
  virtual void CollectReward() {}
  // Extra fields of the "Pickup" trace line (the currency of a currency token).
  virtual void AddTraceFields(nlohmann::json& /*line*/) const {}
  SnakeMover* Collector() const;

 private:
  void PlayHitSoundRising();
  void SpawnParticles();

  bool _collected = false;
  plat::Ref<SnakeMover> _collector;
};
