#pragma once
// On the first entry into each room, one of its keys still lying there shakes, then flies into the
// head and is collected. A room met before gives nothing (also after a revive: the rooms met are kept
// with the power-up's run state).
#include "mods/CharacterMod.hpp"
#include "platform/core/Math.h"
#include "platform/scene/Routine.h"

class DoorKey;

class GoldPickupUponEnter : public CharacterMod {
 public:
  static constexpr float kShakeTime = 1.0f;
  static constexpr float kShakeStrength = 0.2f;
  static constexpr int kShakeVibrato = 30;
  static constexpr float kFlightTime = 0.4f;

  void EnterSegment(LevelSegment& segment) override;
  // Where the key is at a countdown c of the flight: head + expo-out(c / flight time) x (start - head).
  static plat::Vec3 FlightPosition(plat::Vec3 start, plat::Vec3 head, float countdown);

 private:
  plat::Task TakeKey(plat::Ref<DoorKey> key);
};
