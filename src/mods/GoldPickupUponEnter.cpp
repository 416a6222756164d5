/*
 * Brings one random available key of a newly met room to the snake. EnterSegment picks the key and
 * starts TakeKey, which shakes it, steers it towards the moving head frame by frame and collects
 * it. The key may vanish or be collected in other ways during the waits, so the routine looks it
 * up again after each one and ends quietly if it is gone.
 */
#include "mods/GoldPickupUponEnter.hpp"

#include <algorithm>
#include <cmath>

#include "frame/Trace.hpp"
#include "mods/CharacterModData.hpp"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"
#include "run/DoorKey.hpp"
#include "snake/SnakeMover.hpp"
#include "world/KeyCollection.hpp"
#include "world/LevelSegment.hpp"

namespace {
// Penner's exponential ease-out with start 0, change 1 and duration 1.
float ExpoOut(float t) { return t >= 1 ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }
}  // namespace

plat::Vec3 GoldPickupUponEnter::FlightPosition(plat::Vec3 start, plat::Vec3 head, float countdown) {
  // The countdown falls from 0.4 to 0, and b with it from about 1 to 0: b is still 0.97 at 0.2 s
  // left and 0.5 at 0.04 s left, so the key starts slowly and rushes in at the end. The last step
  // may go below zero, where the clamp holds b at 0, exactly on the head.
  const float b = std::clamp(ExpoOut(countdown / kFlightTime), 0.0f, 1.0f);
  return {head.x + b * (start.x - head.x), head.y + b * (start.y - head.y), 0};
}

void GoldPickupUponEnter::EnterSegment(LevelSegment& segment) {
  plat::Log::Debug("GoldPickupUponEnter.EnterSegment();");
  if (!data) return;
  const std::string room = segment.mapPos.Key();
  // The room counts as met from here on, even if no key turns out to be available below.
  if (!data->roomsSeen.insert(room).second) return;
  DoorKey* key = segment.GetKeyCollection().GetRandomAvailableKey();
  if (!key || key->IsCollected()) return;
  Trace::Write("GoldPickupKey", {{"room", room}, {"key", Trace::CellAt(key->transform().position())}});
  plat::StartRoutine(*this, TakeKey(plat::Ref<DoorKey>(key)));
}

plat::Task GoldPickupUponEnter::TakeKey(plat::Ref<DoorKey> key) {
  if (DoorKey* k = key.get())
    plat::Tweens::ShakePosition(k->object(), kShakeTime, kShakeStrength, kShakeVibrato, 90, false);
  co_await plat::WaitSeconds{kShakeTime};
  DoorKey* k = key.get();
  if (!k || k->IsCollected()) co_return;
  const plat::Vec3 start = k->transform().position();
  float countdown = kFlightTime;
  while (countdown > 0) {
    countdown -= plat::Time().deltaTime;
    k = key.get();
    SnakeMover* snake = snakeMover.get();
    if (!k || k->IsCollected() || !snake) co_return;
    k->transform().SetPosition(FlightPosition(start, snake->transform().position(), countdown));
    // No wait after the last step: the key has reached the head and is collected in the same
    // frame.
    if (countdown > 0) co_await plat::NextFrame{};
  }
  k = key.get();
  if (k && !k->IsCollected()) k->Collect(snakeMover.get());
}
