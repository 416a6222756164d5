/*
 * Both constructors and ReadFields leave _mixer non-null, which mixer() and FindGroup rely on when
 * they dereference it.
 */
#include "presentation/AudioMixerAsset.hpp"

#include <nlohmann/json.hpp>

AudioMixerAsset::AudioMixerAsset() : _mixer(std::make_unique<plat::AudioMixer>()) {}

AudioMixerAsset::AudioMixerAsset(std::unique_ptr<plat::AudioMixer> mixer)
    : _mixer(mixer ? std::move(mixer) : std::make_unique<plat::AudioMixer>()) {}

void AudioMixerAsset::ReadFields(const plat::FieldReader& r) {
  nlohmann::json fields = nlohmann::json::object();
  // Only these two fields are passed on, and only when present, so FromJson sees none of the
  // asset's other keys.
  for (const char* field : {"groups", "exposed"})
    if (const nlohmann::json* v = r.Raw(field)) fields[field] = *v;
  // FromJson names the faulty field itself; the path says which asset it was.
  std::unique_ptr<plat::AudioMixer> mixer = plat::AudioMixer::FromJson(assetName(), fields);
  if (!mixer) {
    r.Error("groups", "the mixer could not be built; it has only its Master group");
    _mixer = std::make_unique<plat::AudioMixer>(assetName());
    return;
  }
  // The previous mixer is destroyed here, so a reference taken from mixer() before the read must
  // not be used after it.
  _mixer = std::move(mixer);
}
