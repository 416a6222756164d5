/*
 * Sends out a stream of expanding rings in alternating colours. StartAnimation runs a spawn loop
 * beside two tweens that ramp the expand time and spawn delay from their start values to their
 * final ones; the loop reads the current values for each ring. Spawned rings are held in _rings,
 * oldest first, and a ring that finishes growing triggers the trimming of that list. StopAnimation
 * ends the loop and the ramps and shrinks the rings that are left.
 */
#include "run/RingSpawner.hpp"

#include <algorithm>

#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"
#include "run/HighscoreRing.hpp"
#include "ui/ColorSwatch.hpp"
#include "ui/UiFields.hpp"

namespace {
const plat::ListenerKey kRingDoneKey("RingSpawner.OnDestroyRing");
}

void RingSpawner::OnStart() {
  if (autoStart) StartAnimation();
}

void RingSpawner::StartAnimation() {
  plat::StopRoutine(_routine);
  _routine = plat::StartRoutine(*this, RingRoutine());
  // The old ramps must go before the start values are set, or they would overwrite them. The
  // routine started above waits for the end of the frame before it reads these values.
  KillTweens();
  _currentExpandSpeed = startRingExpandSpeed;
  _currentSpawnDelay = startSpawnDelay;
  _expandSpeedTween = plat::Tweens::Float(
      this, [this] { return _currentExpandSpeed; }, [this](float v) { _currentExpandSpeed = v; }, ringExpandSpeed,
      kRampSeconds);
  _spawnDelayTween = plat::Tweens::Float(
      this, [this] { return _currentSpawnDelay; }, [this](float v) { _currentSpawnDelay = v; }, spawnDelay,
      kRampSeconds);
}

void RingSpawner::StopAnimation() {
  plat::StopRoutine(_routine);
  _routine = {};
  KillTweens();
  PruneRings();
  // Rings shrink in order of age: with a stagger of 0.1 s the oldest starts at once and the third
  // after 0.2 s. They stay in _rings afterwards, so a later run trims them first.
  for (std::size_t k = 0; k < _rings.size(); ++k)
    if (HighscoreRing* ring = _rings[k].get()) ring->Contract(static_cast<float>(k) * hideRingStagger, hideTime);
}

void RingSpawner::KillTweens() {
  plat::Tweens::Kill(_expandSpeedTween);
  plat::Tweens::Kill(_spawnDelayTween);
  _expandSpeedTween.Reset();
  _spawnDelayTween.Reset();
}

// Restarts the spawn loop without touching the ramps, so the next ring comes at the end of a frame
// at the current pace.
void RingSpawner::ResetTimer() {
  plat::StopRoutine(_routine);
  _routine = plat::StartRoutine(*this, RingRoutine());
}

plat::Task RingSpawner::RingRoutine() {
  co_await plat::EndOfFrame{};
  for (;;) {
    if (HighscoreRing* ring = GetRing()) {
      ring->OnAnimationComplete.Subscribe(plat::Owner(this), kRingDoneKey,
                                          [this](HighscoreRing* r) { OnDestroyRing(r); });
      ring->Expand(_currentExpandSpeed, ringSize);
      _rings.emplace_back(ring);
    }
    // Waits even when no ring could be made, so a missing template doesn't turn this into an
    // endless loop within one frame.
    co_await plat::WaitSeconds{_currentSpawnDelay};
  }
}

HighscoreRing* RingSpawner::GetRing() {
  if (!_highscoreRingTemplate) return nullptr;
  plat::Object* parent = ringSpawnTransform ? ringSpawnTransform.get() : &object();
  plat::ObjectRef copy = plat::Spawn(_highscoreRingTemplate, parent->transform().position(), {}, parent);
  HighscoreRing* ring = copy ? copy->GetComponent<HighscoreRing>() : nullptr;
  if (!ring) {
    // A copy without the component would never be tracked in _rings, so it is removed here.
    if (copy) plat::Destroy(copy.get());
    return nullptr;
  }
  ring->SetColor(GetNextRingColor());
  return ring;
}

// Even counts take the dark swatch, odd ones the light; a missing swatch gives white.
// StartAnimation doesn't reset the count, so the alternation carries on across restarts.
plat::Color RingSpawner::GetNextRingColor() {
  const ColorSwatch* swatch = (_currentRingColor % 2 == 0) ? darkColor : lightColor;
  ++_currentRingColor;
  return swatch ? swatch->color : plat::Color(1, 1, 1, 1);
}

void RingSpawner::OnDestroyRing(HighscoreRing* ring) {
  if (ring) ring->OnAnimationComplete.Unsubscribe(plat::Owner(this), kRingDoneKey);
  PruneRings();
  // Finished rings stay until more than destroyCount are held: with 3, a ring finishing while 4
  // are held removes the oldest, which need not be the one that finished.
  if (static_cast<int>(_rings.size()) <= destroyCount) return;
  if (HighscoreRing* oldest = _rings.front().get()) plat::Destroy(&oldest->object());
  _rings.erase(_rings.begin());
}

// Drops references to rings destroyed elsewhere, so that they count neither towards destroyCount
// nor in the stagger.
void RingSpawner::PruneRings() {
  std::erase_if(_rings, [](const plat::Ref<HighscoreRing>& r) { return !r; });
}

void RingSpawner::ReadFields(const plat::FieldReader& r) {
  r.Read("autoStart", autoStart);
  UiFields::ReadTemplate(r, "_highscoreRingTemplate", _highscoreRingTemplate);
  r.ReadAsset("lightColor", lightColor);
  r.ReadAsset("darkColor", darkColor);
  r.ReadRef("ringSpawnTransform", ringSpawnTransform);
  r.Read("destroyCount", destroyCount);
  r.Read("startRingExpandSpeed", startRingExpandSpeed);
  r.Read("startSpawnDelay", startSpawnDelay);
  r.Read("ringExpandSpeed", ringExpandSpeed);
  r.Read("spawnDelay", spawnDelay);
  r.Read("ringSize", ringSize);
  r.Read("hideTime", hideTime);
  r.Read("hideRingStagger", hideRingStagger);
}
