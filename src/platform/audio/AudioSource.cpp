/*
 * Holds the settings and playback state of one sound source; nothing here touches the device.
 * Play, Stop and SetTime change the state, position, voice id and seek serial, and the audio
 * system picks them up at its next sync. The id and serial let it tell current position reports
 * from stale ones.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/Object.h"

namespace plat {
namespace {

// Ids start at 1, so a source's initial 0 matches no started voice. The counter is not
// synchronized.
std::uint64_t NextVoiceId() {
  static std::uint64_t next = 0;
  return ++next;
}

std::string Seconds(double s) {
  std::ostringstream o;
  o << s;
  return o.str();
}

}  // namespace

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  // Setting the same clip again leaves playback running.
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float v) { volume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : volume_; }

void AudioSource::SetPitch(float p) {
  if (std::isfinite(p)) pitch_ = std::max(p, 0.01f);
}

void AudioSource::SetLowPassCutoff(float hz) {
  if (std::isfinite(hz)) lowPassCutoff_ = std::clamp(hz, 10.0f, AudioMixer::kLowPassOffHz);
}

void AudioSource::CopySettingsFrom(const AudioSource& other) {
  if (&other == this) return;
  SetClip(other.clip_);
  volume_ = other.volume_;
  pitch_ = other.pitch_;
  loop_ = other.loop_;
  outputGroup_ = other.outputGroup_;
  lowPassCutoff_ = other.lowPassCutoff_;
  playOnEnable_ = other.playOnEnable_;
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Debug("AudioSource on '" + name() + "': Play() ignored, the source is inactive or disabled");
    return;
  }
  if (!clip_) {
    Log::Debug("AudioSource on '" + name() + "': Play() without a clip");
    return;
  }
  // A start from stopped keeps the position, which SetTime may have set, and gets a new voice id.
  // A restart keeps its id and rewinds, so only the serial below tells the two runs apart.
  if (state_ == State::Stopped) {
    voiceId_ = NextVoiceId();
  } else {
    position_ = 0;
  }
  state_ = State::Playing;
  ++seekSerial_;
  AudioSystem::Track(*this);
  if (AudioSystem* system = AudioSystem::Current()) system->soundStarted_.Raise(*this);
}

void AudioSource::Pause() {
  if (state_ == State::Playing) state_ = State::Paused;
}

void AudioSource::UnPause() {
  if (state_ == State::Paused) state_ = State::Playing;
}

void AudioSource::Stop() {
  state_ = State::Stopped;
  position_ = 0;
}

double AudioSource::ClampTime(double seconds) const {
  const double length = clip_ ? clip_->length() : 0.0;
  if (std::isfinite(seconds) && seconds >= 0 && seconds < length) return seconds;
  // The last frame is the latest position inside the clip.
  const double last = clip_ && clip_->frames() > 0 ? static_cast<double>(clip_->frames() - 1) / clip_->sampleRate() : 0;
  const double clamped = std::isfinite(seconds) && seconds > 0 ? last : 0.0;
  // Setting 0 without a clip is a plain rewind and gives no warning.
  if (seconds != 0 || length > 0)
    Log::Warning("AudioSource on '" + name() + "': time " + Seconds(seconds) + " is outside the clip (" +
                 Seconds(length) + " s); clamped to " + Seconds(clamped));
  return clamped;
}

void AudioSource::SetTime(float seconds) {
  position_ = ClampTime(seconds);
  // A stopped source needs no bump, because Play makes one.
  if (state_ != State::Stopped) ++seekSerial_;
}

void AudioSource::OnEnable() {
  if (playOnEnable_) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace plat
