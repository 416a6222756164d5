#pragma once
// One music layer: a looping source faded in and out, optionally led in by an intro that plays once.
// Layers start at a given position so that a layer joining others stays on their beat.
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenHandle.h"

class SoundFader : public plat::Component {
 public:
  static constexpr float kFromStart = -1;  // Play's time: start at the beginning of the clip

  plat::Ref<plat::AudioSource> _source;            // the looping layer
  plat::Ref<plat::AudioSource> _startSoundEffect;  // optional intro
  bool _hasPlayedStart = false;
  bool _isPlaying = false;

  // The source starts silent.
  void OnCreate() override;
  // Ignored while playing. Starts the layer at `time` (kFromStart: at its beginning) and fades it in
  // linearly over fadeTime. The first Play with an intro plays the intro first: the layer then starts
  // when the intro ends, at (time + the intro's length) modulo its length, so it lands on the beat.
  void Play(float time, float fadeTime);
  // Ignored when not playing. Fades out over fadeTime and stops the source; a layer still waiting for
  // its intro never starts (the intro itself plays on).
  void Stop(float fadeTime);
  plat::AudioSource* GetSource() const { return _source.get(); }
  bool IsPlaying() const { return _isPlaying; }

 private:
  plat::TweenHandle _fade;
};
