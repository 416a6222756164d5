#pragma once
// The numbers behind the head's movement (move time, pause, speed modifiers, easing, start length)
// and the double-speed running mode.
#include "platform/audio/AudioSource.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"

class PeakStat;

class SnakeStats : public plat::Component {
 public:
  enum class Ease { None = 0, Quad = 1, Sine = 2 };
  static constexpr const char* kSpeedEnabledKey = "SpeedEnabled";

  int _startLength = 2;
  PeakStat* _scoreStat = nullptr;  // the run's score, also the length budget (a data asset)
  plat::Event<> OnDoubleSpeed;
  plat::Event<> OnRegularSpeed;
  float _fastSpeedModifier = 2;
  float _speedModifier = 0;
  bool _atDoubleSpeed = false;
  float _moveTime = 0;   // set when the scene starts
  float _moveDelay = 0;  // set when the scene starts
  int _extraSegments = 0;
  float _fastSpeedVolume = 0;
  plat::Ref<plat::AudioSource> speedSound;  // looping, audible only while running
  Ease _ease = Ease::Quad;

  void OnStart() override;
  void UpdateStats();

  bool SetFastMoveSpeed();
  void SetRegularMoveSpeed();
  bool IsRunning() const { return _atDoubleSpeed; }
  void AddToSpeedModifier(float value) { _speedModifier += value; }
  float GetSpeedModifier() const { return _speedModifier; }
  float GetSpeedMultiplier() const { return (_atDoubleSpeed ? _fastSpeedModifier : 1.0f) + _speedModifier; }
  float GetMoveTime() const { return _moveTime; }
  float GetMoveTimeWithMoveDelay() const { return _moveDelay + _moveTime; }
  void SetMoveDelay(float value) { _moveDelay = value; }
  float GetMoveDelay() const { return _moveDelay; }
  // Start length + score + extra segments (the tail's length budget), clamped to the int range.
  int GetLength() const;
  PeakStat* GetScoreStat() const { return _scoreStat; }
  float ApplyEase(float ratio) const;

  // The player's setting that allows running (stored under "SpeedEnabled", 1 = on).
  static bool SpeedEnabled();
  static void SetSpeedEnabled(bool on);
};
