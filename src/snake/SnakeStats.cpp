/*
 * Holds the head's timing values, switches double speed on and off with its sound and events, and
 * works out the tail's length budget and the eased move ratio.
 */
#include "snake/SnakeStats.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "economy/PeakStat.hpp"
#include "frame/Trace.hpp"
#include "platform/prefs/PlayerPrefs.h"

void SnakeStats::OnStart() {
  if (plat::AudioSource* sound = speedSound.get()) {
    // The volume must be read before muting, because SetFastMoveSpeed restores this value.
    _fastSpeedVolume = sound->volume();
    sound->SetVolume(0);
  }
  UpdateStats();
}

void SnakeStats::UpdateStats() {
  _ease = Ease::Sine;
  _moveTime = 0.21f;
  _moveDelay = 0.13f;
}

bool SnakeStats::SetFastMoveSpeed() {
  if (!SpeedEnabled() || _atDoubleSpeed) return false;
  _atDoubleSpeed = true;
  if (plat::AudioSource* sound = speedSound.get()) sound->SetVolume(_fastSpeedVolume);
  Trace::Write("OnDoubleSpeed");
  OnDoubleSpeed.Raise();
  return true;
}

void SnakeStats::SetRegularMoveSpeed() {
  // The event goes out even if the snake was not running; only the trace needs a real change.
  const bool wasRunning = _atDoubleSpeed;
  _atDoubleSpeed = false;
  if (plat::AudioSource* sound = speedSound.get()) sound->SetVolume(0);
  if (wasRunning) Trace::Write("OnRegularSpeed");
  OnRegularSpeed.Raise();
}

int SnakeStats::GetLength() const {
  // Summing in 64 bits keeps a huge score from overflowing before the clamp.
  const std::int64_t score = _scoreStat ? _scoreStat->Amount() : 0;
  const std::int64_t length = std::int64_t{_startLength} + score + _extraSegments;
  return static_cast<int>(
      std::clamp<std::int64_t>(length, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Halfway through a move (ratio 0.5) Sine gives about 0.71 and Quad 0.75, so both start fast and
// slow down.
float SnakeStats::ApplyEase(float ratio) const {
  switch (_ease) {
    case Ease::Sine:
      return std::sin(ratio * 3.14159265358979f / 2.0f);
    case Ease::Quad:
      return -ratio * (ratio - 2.0f);
    case Ease::None:
      return ratio;
  }
  return ratio;
}

bool SnakeStats::SpeedEnabled() { return plat::PlayerPrefs::GetInt(kSpeedEnabledKey, 0) == 1; }
void SnakeStats::SetSpeedEnabled(bool on) { plat::PlayerPrefs::SetInt(kSpeedEnabledKey, on ? 1 : 0); }
