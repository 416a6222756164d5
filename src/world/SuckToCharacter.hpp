#pragma once
// Pulls its object to the snake's head along a wavy curve: it closes in on the head on an
// exponential ease while swinging sideways in half waves that die out as it arrives. Its clock is the
// freeze-aware one, so a frozen game holds the pull still.
#include "frame/PauseableCustom.hpp"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

class SnakeMover;

namespace plat {
class FieldReader;
}

class SuckToCharacter : public PauseableCustom {
 public:
  plat::Event<> OnComplete;
  float angleStrength = 4;
  int _numOfWaves = 1;
  bool useFixed = false;
  plat::Vec2 time{0.4f, 0.9f};  // the pull's duration is drawn from this range
  plat::Ref<SnakeMover> _snakeMover;

  float _timePast = 0;
  float _time = 0;
  float _ratio = 0;
  plat::Vec3 _origPos{};
  float _angleDistance = 0;
  float _angleAmount = 0;

  // Draws the side swing (fixed: -strength), the number of half waves (1..waves; at least one, so no
  // empty range) and the duration.
  void ApplySettings(float strength, int waves, bool useFixedStrength);
  // Starts the pull again from where the object is now.
  void Refresh();
  void UpdateToRatio();
  void TriggerOnComplete() { OnComplete.Raise(); }

  void OnCreate() override { ApplySettings(angleStrength, _numOfWaves, useFixed); }
  void OnStart() override;
  void UpdateWithPause() override;

  // angleStrength, _numOfWaves, useFixed, time, _snakeMover {"ref"}.
  void ReadFields(const plat::FieldReader& r);
};
