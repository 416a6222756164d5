#pragma once
// The game's audio mixer as a data asset (type "AudioMixer"): a tree of groups under "Master" and the
// exposed parameters that group states and the sound switches set. Mixers live for the process, so
// sources may keep their output group.
#include <memory>
#include <string_view>

#include "platform/audio/AudioMixer.h"
#include "platform/scene/Assets.h"

class AudioMixerAsset : public plat::DataAsset {
 public:
  AudioMixerAsset();
  // Wraps a mixer built in code (tests, code-defined content).
  explicit AudioMixerAsset(std::unique_ptr<plat::AudioMixer> mixer);

  plat::AudioMixer& mixer() { return *_mixer; }
  const plat::AudioMixer& mixer() const { return *_mixer; }
  // The group of that name; an empty ref (sound goes straight to the output) when there is none.
  plat::MixerGroupRef FindGroup(std::string_view name) const { return _mixer->FindGroup(name); }

  // {"groups": [...], "exposed": [...]} as plat::AudioMixer::FromJson reads them. A malformed mixer is
  // reported and leaves a mixer with only its Master group.
  void ReadFields(const plat::FieldReader& r) override;

 private:
  std::unique_ptr<plat::AudioMixer> _mixer;
};
