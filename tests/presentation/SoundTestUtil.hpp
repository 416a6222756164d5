#pragma once
// The common engine fixture with an audio device that mixes what each frame sends (the desktop mix
// without its thread), so tests hear exactly what the speakers would get, plus the game's sound
// content.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../common/EngineFixture.hpp"
#include "content/Catalogue.hpp"
#include "content/SoundContent.hpp"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MixEngine.h"
#include "platform/prefs/InMemoryPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/testing/Frames.h"
#include "presentation/AudioGroupState.hpp"
#include "presentation/AudioMixerAsset.hpp"
#include "presentation/SoundManager.hpp"

namespace sound_test {

constexpr double kDt = 1.0 / 64.0;  // the headless frame

class RenderingDevice final : public plat::IAudioDevice {
 public:
  std::string_view Name() const override { return "rendering"; }
  void Submit(plat::AudioFrame& frame) override {
    std::swap(current, frame);
    out.assign(static_cast<std::size_t>(std::lround(current.dt * 48000)) * 2, -9.0f);
    mix.Render(current, out.data(), static_cast<int>(out.size() / 2));
  }
  void Collect(std::vector<plat::VoiceReport>& reports) override {
    for (const plat::VoiceState& v : current.voices) {
      const plat::VoiceReport r = mix.ReportFor(v);
      if (r.voiceId) reports.push_back(r);
    }
  }
  void Shutdown() override {}
  // The loudest sample of the last frame.
  float Peak() const {
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::abs(s));
    return peak;
  }

  plat::MixEngine mix{48000};
  plat::AudioFrame current;
  std::vector<float> out;
};

// A clip of a steady tone (never silent at any sample), `seconds` long.
inline std::shared_ptr<const plat::AudioClip> Tone(double seconds, const char* name = "tone") {
  const auto frames = static_cast<std::size_t>(std::lround(seconds * 48000));
  std::vector<float> samples(frames);
  for (std::size_t i = 0; i < frames; ++i) samples[i] = (i % 2 ? 0.4f : 0.3f);
  return plat::AudioClip::FromSamples(name, std::move(samples), 1, 48000);
}

// The game's mixer asset. Every engine's end drops the loaded assets, so each engine gets a fresh one.
inline plat::AudioMixer& GameMixer() {
  content::RegisterCatalogue(plat::Engine::Current());
  AudioMixerAsset* asset = plat::Assets::Load<AudioMixerAsset>(content::kAudioMixerAsset);
  EXPECT_NE(asset, nullptr);
  return asset->mixer();
}

class SoundFixture : public EngineFixture {
 protected:
  void SetUp() override { StartEngine(); }
  void TearDown() override {
    engine.reset();
    plat::PlayerPrefs::Close();
  }
  // A new engine (a restart of the game over the same store when the prefs stay installed).
  void StartEngine() {
    EngineFixture::StartEngine();
    auto d = std::make_unique<RenderingDevice>();
    device = d.get();
    plat::AudioSystem::Install(*engine, std::move(d));
    mixer = &GameMixer();
    content::RegisterCatalogue(*engine);
  }
  void Frames(int n) { plat::testkit::RunFrames(*engine, n); }
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s / kDt))); }
  float Param(const char* name) const {
    float v = 0;
    EXPECT_TRUE(mixer->GetFloat(name, &v)) << name;
    return v;
  }
  static const AudioGroupState* State(const char* name) { return plat::Assets::Load<AudioGroupState>(name); }
  // A playing source of `clip` sent to the mixer group `group`.
  plat::AudioSource& Source(const char* group, std::shared_ptr<const plat::AudioClip> clip, bool loop = true,
                            plat::Object* parent = nullptr) {
    plat::ObjectRef o = engine->CreateObject(std::string(group) + " source", parent);
    plat::AudioSource& s = o->AddComponent<plat::AudioSource>();
    s.SetClip(std::move(clip));
    s.SetLoop(loop);
    s.SetOutputGroup(content::SoundGroup(group));
    return s;
  }

  std::shared_ptr<plat::InMemoryPrefs::Store>& prefs = store;
  RenderingDevice* device = nullptr;
  plat::AudioMixer* mixer = nullptr;
};

}  // namespace sound_test
