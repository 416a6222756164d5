#pragma once
// A sound source on a scene object. Playback state lives here on the main thread; the audio system
// sends it to the device in phase 13 and reads the position back, so `time` holds still within a frame.
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/scene/Component.h"

namespace plat {

class AudioSource : public Component {
 public:
  // --- Settings ---------------------------------------------------------------------------------
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // Changing the clip of a playing or paused source stops it.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  float volume() const { return volume_; }
  void SetVolume(float v);  // 0 .. 1
  float pitch() const { return pitch_; }
  void SetPitch(float p);  // at least 0.01; 2 plays twice as fast and an octave up
  bool loop() const { return loop_; }
  void SetLoop(bool on) { loop_ = on; }
  MixerGroupRef outputGroup() const { return outputGroup_; }
  void SetOutputGroup(MixerGroupRef group) { outputGroup_ = group; }
  float lowPassCutoff() const { return lowPassCutoff_; }
  void SetLowPassCutoff(float hz);  // 10 .. 22000 Hz; 22000 is off
  // Starts playing whenever the source becomes active and enabled (looping beds, ambience).
  bool playOnEnable() const { return playOnEnable_; }
  void SetPlayOnEnable(bool on) { playOnEnable_ = on; }
  // Clip, volume, pitch, loop, output group, low-pass and play-on-enable; not the playback state.
  void CopySettingsFrom(const AudioSource& other);

  // --- Playback ---------------------------------------------------------------------------------
  // Restarts from 0 when playing or paused, else starts at time(). Does nothing on an inactive or
  // disabled source or without a clip.
  void Play();
  void Pause();
  void UnPause();
  void Stop();                                                 // rewinds to 0
  bool isPlaying() const { return state_ == State::Playing; }  // false while paused
  bool isPaused() const { return state_ == State::Paused; }
  // Seconds into the clip. Set while stopped, it is where the next Play starts. Values outside
  // [0, length) are clamped in, with a warning.
  float time() const { return static_cast<float>(position_); }
  void SetTime(float seconds);
  float ClipLength() const { return clip_ ? static_cast<float>(clip_->length()) : 0.0f; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  enum class State { Stopped, Playing, Paused };
  double ClampTime(double seconds) const;

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  MixerGroupRef outputGroup_;
  float lowPassCutoff_ = 22000;
  bool playOnEnable_ = false;

  State state_ = State::Stopped;
  double position_ = 0;           // seconds; while stopped, where the next Play starts
  std::uint64_t voiceId_ = 0;     // new for every start from stopped
  std::uint32_t seekSerial_ = 0;  // bumped whenever the main thread moves the position
  int slot_ = -1;                 // the device voice, held while playing or paused
  bool tracked_ = false;          // in the audio system's list of sounding sources
};

}  // namespace plat
