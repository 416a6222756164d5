// Audio: source playback state on the virtual device, the mixer (groups, dB, exposed parameters),
// our mix (resampling, low-pass, group chain, output gain), clip decoding and the SDL2_mixer hook.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Biquad.h"
#include "platform/audio/MixEngine.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/backend/desktop/SdlAudioDevice.h"
#include "platform/backend/desktop/SdlMixerDevice.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

using namespace plat;

namespace {

// Drives audio sources through real engine steps and reads the result from a device. The virtual
// device only tracks positions, which suits tests of play, pause and seek; the rendering device
// mixes each submitted frame on the spot, so tests can check samples. The remaining tests cover
// the mixer's group tree, the low-pass filter, WAV decoding and a real SDL device with its own
// mixing thread. Source tests install the device first, then create sources and step.
constexpr double kDt = 1.0 / 64.0;  // the engine's headless frame

// With the same value in each sample, the output level depends on gain alone and not on the
// playback position. Rounding keeps the frame count whole: 0.25 s at 48000 is 12000.
std::shared_ptr<const AudioClip> Constant(double seconds, float value = 0.5f, int rate = 48000) {
  const auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
  return AudioClip::FromSamples("constant", std::vector<float>(frames, value), 1, rate);
}

// Mixes what each sync sends, synchronously: the desktop mix without the thread, so tests can read
// the samples the speakers would get (dt x 48 000 frames per frame).
class RenderingDevice final : public IAudioDevice {
 public:
  std::string_view Name() const override { return "rendering"; }
  void Submit(AudioFrame& frame) override {
    // Keeps the frame for Collect, which needs its voices after the mix, and hands the previous
    // one back to the caller instead of copying.
    std::swap(current, frame);
    // One frame is 48000 / 64 = 750 stereo pairs, so 1500 floats. The fill of -9 lies far outside
    // the levels the tests expect, so a sample the mix failed to write stands out.
    out.assign(static_cast<std::size_t>(std::lround(current.dt * 48000)) * 2, -9.0f);
    mix.Render(current, out.data(), static_cast<int>(out.size() / 2));
  }
  void Collect(std::vector<VoiceReport>& reports) override {
    for (const VoiceState& v : current.voices) {
      const VoiceReport r = mix.ReportFor(v);
      // A report with voice id 0 carries nothing and is left out.
      if (r.voiceId) reports.push_back(r);
    }
  }
  void Shutdown() override {}
  // Samples are interleaved, so the left one of the last pair is second from the end. It is read
  // there because gain changes ramp in over the start of a block. Needs at least one submitted
  // frame.
  float LastLeft() const { return out[out.size() - 2]; }

  MixEngine mix{48000};
  AudioFrame current;
  std::vector<float> out;
};

// The audio system owns the installed device; the pointers here only look into it. A test calls
// one of the two install methods, and the other pointer stays null.
class AudioTest : public ::testing::Test {
 protected:
  void InstallVirtual() {
    auto d = std::make_unique<VirtualAudioDevice>();
    // Taken before the move, which leaves the unique pointer empty.
    device = d.get();
    AudioSystem::Install(engine, std::move(d));
  }
  void InstallRendering() {
    auto d = std::make_unique<RenderingDevice>();
    rendering = d.get();
    AudioSystem::Install(engine, std::move(d));
  }
  // The engine keeps the object alive after the local reference is gone, so the returned source
  // can be used until its object is destroyed.
  AudioSource& MakeSource(std::shared_ptr<const AudioClip> clip, Object* parent = nullptr) {
    ObjectRef o = engine.CreateObject("speaker", parent);
    AudioSource& s = o->AddComponent<AudioSource>();
    s.SetClip(std::move(clip));
    return s;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }

  Engine engine;
  VirtualAudioDevice* device = nullptr;
  RenderingDevice* rendering = nullptr;
};

// --- Playback state on the virtual device ---------------------------------------------------------

TEST_F(AudioTest, PlaybackControlsFollowTheTable) {
  InstallVirtual();
  AudioSource& s = MakeSource(Constant(1.0));
  struct Row {
    const char* what;
    std::function<void()> act;
    int frames;
    bool playing, paused;
    double time;
  };
  // The rows run in order on one source, and each starts from the state the last one left, so
  // moving or removing a row changes those after it. Positions count frames of 1/64 s: a seek to
  // 0.25 followed by one frame reads 0.25 + 1/64. Pitch 0 becomes 0.01, so 64 frames, one second,
  // move it by 0.01 s.
  const std::vector<Row> rows = {
      {"a new source is stopped", [] {}, 1, false, false, 0},
      {"Play from stopped starts at 0", [&] { s.Play(); }, 4, true, false, 4 * kDt},
      {"Pause holds the position", [&] { s.Pause(); }, 4, false, true, 4 * kDt},
      {"UnPause continues", [&] { s.UnPause(); }, 2, true, false, 6 * kDt},
      {"Play while playing restarts from 0", [&] { s.Play(); }, 1, true, false, kDt},
      {"Play while paused restarts from 0",
       [&] {
         s.Pause();
         s.Play();
       },
       2, true, false, 2 * kDt},
      {"Stop rewinds", [&] { s.Stop(); }, 1, false, false, 0},
      {"time set while stopped is kept", [&] { s.SetTime(0.5f); }, 3, false, false, 0.5},
      {"Play starts at the set time", [&] { s.Play(); }, 2, true, false, 0.5 + 2 * kDt},
      {"time set while playing seeks", [&] { s.SetTime(0.25f); }, 1, true, false, 0.25 + kDt},
      {"time set while paused seeks and holds",
       [&] {
         s.Pause();
         s.SetTime(0.75f);
       },
       2, false, true, 0.75},
      {"UnPause after a seek continues there", [&] { s.UnPause(); }, 1, true, false, 0.75 + kDt},
      {"Pause and UnPause on a stopped source do nothing",
       [&] {
         s.Stop();
         s.Pause();
         s.UnPause();
       },
       1, false, false, 0},
      {"pitch 2 advances twice as fast",
       [&] {
         s.SetPitch(2);
         s.Play();
       },
       2, true, false, 4 * kDt},
      {"pitch is at least 0.01",
       [&] {
         s.SetPitch(0);
         s.Play();
       },
       64, true, false, 0.01},
      {"changing the clip stops the source", [&] { s.SetClip(Constant(2.0)); }, 1, false, false, 0},
  };
  for (const Row& r : rows) {
    r.act();
    Frames(r.frames);
    EXPECT_EQ(s.isPlaying(), r.playing) << r.what;
    EXPECT_EQ(s.isPaused(), r.paused) << r.what;
    EXPECT_NEAR(s.time(), r.time, 1e-6) << r.what;
  }
  // The clamped pitch is a setting of the source, so it survives the stop that comes with a new
  // clip.
  EXPECT_FLOAT_EQ(s.pitch(), 0.01f);
}

TEST_F(AudioTest, OneShotsStopAtTheEndAndLoopsWrap) {
  InstallVirtual();
  struct Row {
    bool loop;
    int frames;
    bool playing;
    double time;
  };
  // The clip lasts 16 frames (0.25 s).
  const Row rows[] = {{false, 15, true, 15 * kDt},
                      {false, 16, false, 0},
                      {false, 40, false, 0},
                      {true, 16, true, 0},
                      {true, 20, true, 4 * kDt}};
  for (const Row& r : rows) {
    AudioSource& s = MakeSource(Constant(0.25));
    s.SetLoop(r.loop);
    s.Play();
    Frames(r.frames);
    const std::string what = std::string(r.loop ? "loop" : "one-shot") + " after " + std::to_string(r.frames);
    EXPECT_EQ(s.isPlaying(), r.playing) << what;
    EXPECT_FALSE(s.isPaused()) << what;
    EXPECT_NEAR(s.time(), r.time, 1e-6) << what;
    Destroy(&s.object());
  }
  // One more step lets the destroyed sources leave the system before the voices are counted.
  Frames(1);
  EXPECT_EQ(AudioSystem::Current()->VoiceCount(), 0);
}

TEST_F(AudioTest, AFinishedOneShotPlaysAgainFromTheStart) {
  InstallVirtual();
  AudioSource& s = MakeSource(Constant(0.25));
  s.Play();
  // Twenty frames run past the clip's 16, so the source has ended by itself.
  Frames(20);
  ASSERT_FALSE(s.isPlaying());
  s.Play();
  Frames(2);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 2 * kDt, 1e-6);
}

TEST_F(AudioTest, TimeOutsideTheClipIsClampedWithAWarning) {
  InstallVirtual();
  AudioSource& s = MakeSource(Constant(1.0));
  struct Row {
    float set;
    double expected;
    std::size_t warnings;
  };
  // The largest valid time is the last sample, 47999 / 48000, so even the exact length of 1.0 is
  // clamped and warned about. NaN compares false with both bounds and needs its own path to 0.
  const Row rows[] = {{0.5f, 0.5, 0},
                      {0.0f, 0.0, 0},
                      {-1.0f, 0.0, 1},
                      {1.0f, 47999.0 / 48000.0, 1},
                      {5.0f, 47999.0 / 48000.0, 1},
                      {std::nanf(""), 0.0, 1}};
  for (const Row& r : rows) {
    LogCapture log;
    s.SetTime(r.set);
    EXPECT_NEAR(s.time(), r.expected, 1e-6) << r.set;
    EXPECT_EQ(log.Count(LogLevel::Warning), r.warnings) << r.set;
  }
}

TEST_F(AudioTest, DeactivatingOrDisablingStopsAndInactiveSourcesDoNotPlay) {
  InstallVirtual();
  struct Row {
    const char* what;
    bool pauseFirst;
    std::function<void(AudioSource&, Object& parent)> stop;
    std::function<void(AudioSource&, Object& parent)> restore;
  };
  const Row rows[] = {
      {"object deactivated", false, [](AudioSource& s, Object&) { s.object().SetActive(false); },
       [](AudioSource& s, Object&) { s.object().SetActive(true); }},
      {"parent deactivated", false, [](AudioSource&, Object& p) { p.SetActive(false); },
       [](AudioSource&, Object& p) { p.SetActive(true); }},
      {"source disabled", false, [](AudioSource& s, Object&) { s.SetEnabled(false); },
       [](AudioSource& s, Object&) { s.SetEnabled(true); }},
      {"paused source deactivated", true, [](AudioSource& s, Object&) { s.object().SetActive(false); },
       [](AudioSource& s, Object&) { s.object().SetActive(true); }},
  };
  for (const Row& r : rows) {
    ObjectRef parent = engine.CreateObject("parent");
    AudioSource& s = MakeSource(Constant(1.0), parent.get());
    s.Play();
    Frames(3);
    if (r.pauseFirst) s.Pause();
    // The checks below come before any engine step, so the stop and the rewind must happen inside
    // the call itself.
    r.stop(s, *parent);
    EXPECT_FALSE(s.isPlaying()) << r.what;
    EXPECT_FALSE(s.isPaused()) << r.what;
    EXPECT_EQ(s.time(), 0.0f) << r.what;
    s.Play();  // inactive or disabled: nothing happens
    Frames(2);
    EXPECT_FALSE(s.isPlaying()) << r.what;
    EXPECT_EQ(AudioSystem::Current()->VoiceCount(), 0) << r.what;
    // Only the ability to play comes back. Neither the playback from before nor the Play call made
    // while inactive may start now.
    r.restore(s, *parent);
    Frames(1);
    EXPECT_FALSE(s.isPlaying()) << r.what << ": coming back does not resume";
    Destroy(parent.get());
    Frames(1);
  }
}

TEST_F(AudioTest, DestroyedSourcesLeaveTheDeviceAndPlayOnEnableStartsOnActivation) {
  InstallVirtual();
  AudioSource& a = MakeSource(Constant(1.0));
  AudioSource& b = MakeSource(Constant(1.0));
  a.Play();
  b.Play();
  Frames(1);
  EXPECT_EQ(AudioSystem::Current()->VoiceCount(), 2);
  Destroy(&a.object());
  Frames(2);
  EXPECT_EQ(AudioSystem::Current()->VoiceCount(), 1);
  EXPECT_TRUE(b.isPlaying());

  ObjectRef o = engine.CreateObject("ambience");
  // Deactivated before the source is added, so setting play-on-enable below has no enabling to
  // react to yet.
  o->SetActive(false);
  AudioSource& bed = o->AddComponent<AudioSource>();
  bed.SetClip(Constant(1.0));
  bed.SetLoop(true);
  bed.SetPlayOnEnable(true);
  Frames(1);
  EXPECT_FALSE(bed.isPlaying());
  o->SetActive(true);
  // Checked without a step in between: activation itself starts the source.
  EXPECT_TRUE(bed.isPlaying());
}

TEST_F(AudioTest, CopiedSettingsDoNotCopyThePlayback) {
  InstallVirtual();
  AudioMixer mixer;
  const MixerGroupRef sfx = mixer.AddGroup("Sfx");
  AudioSource& original = MakeSource(Constant(1.0));
  // The values differ from the ones a new source has, so a setting that was not copied would show.
  original.SetVolume(0.3f);
  original.SetPitch(1.5f);
  original.SetLoop(true);
  original.SetOutputGroup(sfx);
  original.SetLowPassCutoff(800);
  original.Play();
  Frames(4);
  AudioSource& copy = MakeSource(nullptr);
  copy.CopySettingsFrom(original);
  EXPECT_EQ(copy.clip(), original.clip());
  EXPECT_EQ(copy.volume(), 0.3f);
  EXPECT_EQ(copy.pitch(), 1.5f);
  EXPECT_TRUE(copy.loop());
  EXPECT_EQ(copy.outputGroup(), sfx);
  EXPECT_EQ(copy.lowPassCutoff(), 800.0f);
  EXPECT_FALSE(copy.isPlaying());
  EXPECT_EQ(copy.time(), 0.0f);
  copy.Play();
  Frames(2);
  EXPECT_NEAR(copy.time(), 2 * kDt * 1.5, 1e-6);
  // The original went on while the copy was set up: 4 + 2 frames at pitch 1.5 against the copy's
  // 2, which shows that their positions are separate.
  EXPECT_NEAR(original.time(), 6 * kDt * 1.5, 1e-6);
}

// --- Mixer asset ----------------------------------------------------------------------------------

TEST(AudioMixerTest, UnknownParametersReturnFalseAndLogOnce) {
  AudioMixer mixer("Main");
  mixer.AddGroup("Music");
  ASSERT_TRUE(mixer.Expose("MusicVolume", "Music", MixerProperty::Volume));
  ASSERT_TRUE(mixer.Expose("MusicCutoff", "Music", MixerProperty::LowPassCutoff));
  LogCapture log;
  // A marker value: a failed GetFloat must leave the output untouched.
  float v = 123;
  // Names are case-sensitive, so this one is unknown. Three calls with it log a single line, and
  // "Other" adds the second.
  EXPECT_FALSE(mixer.GetFloat("Musicvolume", &v));
  EXPECT_FALSE(mixer.SetFloat("Musicvolume", -3));
  EXPECT_FALSE(mixer.GetFloat("Musicvolume", &v));
  EXPECT_EQ(v, 123.0f);
  EXPECT_FALSE(mixer.SetFloat("Other", 0));
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0].text, "AudioMixer 'Main': no exposed parameter 'Musicvolume'");
  EXPECT_EQ(log.lines()[1].text, "AudioMixer 'Main': no exposed parameter 'Other'");
  EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);

  EXPECT_TRUE(mixer.SetFloat("MusicVolume", -12.5f));
  EXPECT_TRUE(mixer.GetFloat("MusicVolume", &v));
  EXPECT_EQ(v, -12.5f);
  // An exposed parameter is a view of the group's own property: setting it changes the group.
  EXPECT_EQ(mixer.Group(mixer.FindGroup("Music").index()).volumeDb, -12.5f);
  // The cutoff is clamped to 22000, the value at which the low-pass is off.
  EXPECT_TRUE(mixer.SetFloat("MusicCutoff", 50000));
  EXPECT_TRUE(mixer.GetFloat("MusicCutoff", &v));
  EXPECT_EQ(v, 22000.0f);
}

TEST(AudioMixerTest, LoadsItsGroupTreeFromJsonAndReportsTheBadField) {
  const auto good = nlohmann::json::parse(R"({
    "groups": [{"name": "Master", "volume": -3},
               {"name": "Music", "volume": -6},
               {"name": "Layers", "parent": "Music", "lowPass": 1200},
               {"name": "Sfx"}],
    "exposed": [{"name": "LayersCutoff", "group": "Layers", "property": "lowPass"},
                {"name": "SfxVolume", "group": "Sfx", "property": "volume"}]})");
  auto mixer = AudioMixer::FromJson("Main", good);
  ASSERT_TRUE(mixer);
  // The "Master" entry sets up the root every mixer already has instead of adding one, so four
  // entries make four groups, with the master at index 0.
  ASSERT_EQ(mixer->GroupCount(), 4);
  EXPECT_EQ(mixer->Group(0).volumeDb, -3.0f);
  const AudioMixerGroup& layers = mixer->Group(mixer->FindGroup("Layers").index());
  EXPECT_EQ(mixer->Group(layers.parent).name, "Music");
  EXPECT_EQ(layers.lowPassCutoff, 1200.0f);
  EXPECT_EQ(mixer->ExposedParameters(), (std::vector<std::string>{"LayersCutoff", "SfxVolume"}));

  struct Bad {
    const char* json;
    const char* field;
  };
  // Groups are resolved in file order, so a parent must be listed before its child; the first row
  // fails for that. The other rows are a repeated name, a volume that is not a number, a parent on
  // the master, an unknown property, an unknown group, and an object in place of the list.
  const Bad bad[] = {
      {R"({"groups": [{"name": "Layers", "parent": "Music"}]})", "groups[0]"},
      {R"({"groups": [{"name": "A"}, {"name": "A"}]})", "groups[1]"},
      {R"({"groups": [{"name": "A", "volume": "loud"}]})", "groups[0]"},
      {R"({"groups": [{"name": "Master", "parent": "A"}]})", "groups[0]"},
      {R"({"exposed": [{"name": "X", "group": "Master", "property": "pan"}]})", "exposed[0]"},
      {R"({"exposed": [{"name": "X", "group": "Nope", "property": "volume"}]})", "exposed[0]"},
      {R"({"groups": {}})", "groups"},
  };
  for (const Bad& b : bad) {
    LogCapture log;
    EXPECT_FALSE(AudioMixer::FromJson("Broken", nlohmann::json::parse(b.json))) << b.json;
    // One error for each file, and its prefix must name the entry at fault.
    ASSERT_EQ(log.Count(LogLevel::Error), 1u) << b.json;
    EXPECT_TRUE(log.ContainsSubstring(std::string("AudioMixer 'Broken': ") + b.field + ":")) << b.json;
  }
}

// --- Our mix --------------------------------------------------------------------------------------

TEST_F(AudioTest, GroupVolumesInDecibelsScaleTheMixAlongTheChain) {
  InstallRendering();
  AudioMixer mixer;
  const MixerGroupRef music = mixer.AddGroup("Music");
  const MixerGroupRef layer = mixer.AddGroup("Layer", "Music");
  ASSERT_TRUE(mixer.Expose("LayerVolume", "Layer", MixerProperty::Volume));
  // Ten seconds and looping, so the voice can't run out while the rows are stepped through.
  AudioSource& s = MakeSource(Constant(10.0, 0.5f));
  s.SetLoop(true);
  s.SetOutputGroup(layer);
  mixer.SetGroupVolumeDb(mixer.Master(), -6.0206f);  // x 0.5
  s.Play();
  Frames(1);
  EXPECT_NEAR(rendering->LastLeft(), 0.25f, 1e-5) << "master at -6 dB halves the 0.5 clip";
  struct Row {
    float layerDb;
    float expected;  // 0.5 (clip) x 0.5 (master) x 10^(dB/20)
  };
  // The level at +6 dB is 0.25 x 1.995, about 0.499. From -80 dB down the gain is exactly 0, while
  // -79.9 still leaves about 0.000025, which the tolerance of 0.000001 can tell from silence.
  const Row rows[] = {{0, 0.25f}, {-20, 0.025f}, {6, 0.25f * 1.9952623f}, {-79.9f, 0.25f * 1.0116e-4f},
                      {-80, 0},   {-120, 0},     {-40, 0.0025f}};
  for (const Row& r : rows) {
    ASSERT_TRUE(mixer.SetFloat("LayerVolume", r.layerDb));
    Frames(1);  // the change ramps in across the first block, the last block holds it
    EXPECT_NEAR(rendering->LastLeft(), r.expected, 1e-6) << r.layerDb << " dB";
  }
  mixer.SetGroupVolumeDb(layer, 0);
  mixer.SetGroupVolumeDb(music, -80);
  Frames(1);
  EXPECT_EQ(rendering->LastLeft(), 0.0f) << "a silent parent silences its children";
}

TEST_F(AudioTest, OutputVolumeAndMuteScaleEverythingAndResetWithTheEngine) {
  InstallRendering();
  AudioSource& s = MakeSource(Constant(10.0, 0.5f));
  s.Play();
  struct Row {
    float volume;
    bool muted;
    float expected;
  };
  // Mute wins over the volume but does not change it; the volume counts again as soon as mute is
  // off.
  const Row rows[] = {{1, false, 0.5f}, {0.5f, false, 0.25f}, {0.5f, true, 0}, {1, true, 0}, {1, false, 0.5f}};
  for (const Row& r : rows) {
    AudioSystem::SetOutputVolume(r.volume);
    AudioSystem::SetOutputMuted(r.muted);
    Frames(1);
    EXPECT_NEAR(rendering->LastLeft(), r.expected, 1e-6) << r.volume << (r.muted ? " muted" : "");
  }
  AudioSystem::SetOutputMuted(true);
  // Building an engine is what resets the switch, even while the fixture's own engine still
  // exists.
  Engine next;
  EXPECT_FALSE(AudioSystem::OutputMuted()) << "the output switch is never carried over or stored";
}

TEST_F(AudioTest, PitchAndClipRateResampleLinearly) {
  InstallRendering();
  struct Row {
    int clipRate;
    float pitch;
    double step;  // clip frames per output frame
  };
  // The step is clip rate / 48000 x pitch: 96000 at pitch 0.25 gives 2 x 0.25 = 0.5.
  const Row rows[] = {{48000, 1, 1}, {48000, 0.5f, 0.5}, {48000, 2, 2}, {24000, 1, 0.5}, {96000, 0.25f, 0.5}};
  for (const Row& r : rows) {
    std::vector<float> ramp(4000);
    // Linear interpolation reproduces a straight ramp exactly, so output frame k must read k x
    // step / 8000. At step 0.5, frame 1 falls halfway between two samples. The furthest read, 700
    // x 2 = 1400, is well within the 4000 samples.
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 8000.0f;
    AudioSource& s = MakeSource(AudioClip::FromSamples("ramp", ramp, 1, r.clipRate));
    s.SetPitch(r.pitch);
    s.Play();
    Frames(1);
    const std::string what = std::to_string(r.clipRate) + " Hz at pitch " + std::to_string(r.pitch);
    for (int k : {0, 1, 3, 101, 700})
      EXPECT_NEAR(rendering->out[2 * k], k * r.step / 8000.0, 1e-6) << what << ", frame " << k;
    // A block of 750 output frames uses 750 x step clip frames. For the 24000 Hz clip that is 375,
    // or 0.015625 s, the same as real time because its pitch is 1.
    EXPECT_NEAR(s.time(), 750 * r.step / r.clipRate, 1e-9) << what;
    Destroy(&s.object());
    Frames(1);
  }
}

TEST_F(AudioTest, TheMixEndsOneShotsAndStopsTheirSources) {
  InstallRendering();
  AudioSource& s = MakeSource(Constant(0.02, 0.5f));  // 960 frames: ends inside the second frame
  s.Play();
  Frames(1);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.015625, 1e-9);
  Frames(1);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0.0f);
  // The first block used 750 of the 960 frames, so 210 are left: indices 0 to 209 carry the clip
  // and the rest of the block is silent.
  EXPECT_NEAR(rendering->out[2 * 209], 0.5f, 1e-6) << "the last frames of the clip still sound";
  EXPECT_EQ(rendering->out[2 * 211], 0.0f) << "silence after the end";
}

TEST_F(AudioTest, SourceLowPassFiltersAndSwitchesOffAt22kHz) {
  InstallRendering();
  // A 12 kHz tone: a 1 kHz low-pass all but removes it, an "off" filter leaves it exactly as is.
  std::vector<float> tone(96000);
  for (std::size_t i = 0; i < tone.size(); ++i)
    tone[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 12000.0 * static_cast<double>(i) / 48000));
  AudioSource& s = MakeSource(AudioClip::FromSamples("tone", tone, 1, 48000));
  // Clamped to 22000, which switches the filter off. The loop below then demands equal samples and
  // not just close ones, so the voice must bypass the filter completely.
  s.SetLowPassCutoff(30000);
  EXPECT_EQ(s.lowPassCutoff(), 22000.0f);
  s.Play();
  Frames(1);
  for (int k = 0; k < 750; ++k) ASSERT_EQ(rendering->out[2 * k], tone[static_cast<std::size_t>(k)]) << k;
  s.SetLowPassCutoff(1000);
  // Only the last of the four blocks is measured, which gives the filter time to settle after the
  // change.
  Frames(4);
  float peak = 0;
  for (int k = 0; k < 750; ++k) peak = std::max(peak, std::abs(rendering->out[2 * k]));
  EXPECT_LT(peak, 0.5f * 0.01f);
}

TEST(BiquadTest, IsAButterworthLowPassAndPassesThroughWhenOff) {
  constexpr int kRate = 48000;
  // Filters half a second of a stereo sine and returns the amplitude that is left. The first
  // quarter second is skipped, as the filter is still settling there.
  auto measure = [](Biquad& f, double hz) {
    std::vector<float> buf(2 * kRate / 2);
    for (int i = 0; i < kRate / 2; ++i)
      buf[2 * i] = buf[2 * i + 1] = static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / kRate));
    f.Process(buf.data(), kRate / 2);
    double sum = 0;  // RMS of the second half (settled), as an amplitude
    for (int i = kRate / 4; i < kRate / 2; ++i) sum += static_cast<double>(buf[2 * i]) * buf[2 * i];
    // A sine's amplitude is the square root of twice its mean square. The measured quarter second
    // holds whole cycles of each tone in the table, 10 of them at 40 Hz, so no partial cycle skews
    // the mean.
    return std::sqrt(2 * sum / (kRate / 4));
  };
  struct Row {
    float cutoff;
    double hz;
    double gain, tolerance;
  };
  // RBJ low-pass with Q 0.707: flat below, -3 dB at the cutoff, about -40 dB a decade above.
  const Row rows[] = {{1000, 40, 1.0, 0.002},
                      {1000, 1000, 0.7071, 0.002},
                      {1000, 10000, 0.0073, 0.0003},
                      {5000, 5000, 0.7071, 0.002},
                      {200, 200, 0.7071, 0.002}};
  for (const Row& r : rows) {
    Biquad f;
    f.SetLowPass(r.cutoff, kRate);
    ASSERT_FALSE(f.IsOff());
    EXPECT_NEAR(measure(f, r.hz), r.gain, r.tolerance) << r.cutoff << " Hz filter, " << r.hz << " Hz tone";
  }
  for (float off : {22000.0f, 22001.0f, 96000.0f}) {
    Biquad f;
    // A working filter is set first, so the test covers switching off and not just a filter that
    // never ran.
    f.SetLowPass(1000, kRate);
    f.SetLowPass(off, kRate);
    EXPECT_TRUE(f.IsOff()) << off;
    std::vector<float> buf(256);
    for (std::size_t i = 0; i < buf.size(); ++i) buf[i] = std::sin(static_cast<float>(i) * 0.37f);
    const std::vector<float> before = buf;
    f.Process(buf.data(), 128);
    EXPECT_EQ(buf, before) << off;
  }
}

// --- Clips ----------------------------------------------------------------------------------------

void WriteWav16(const std::filesystem::path& path, const std::vector<std::int16_t>& samples, int channels, int rate) {
  std::ofstream f(path, std::ios::binary);
  // Writes the bytes as they lie in memory, which fits WAV's little-endian fields on a
  // little-endian machine.
  auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
  f.write("RIFF", 4);
  // The RIFF size counts what follows it: 4 bytes for "WAVE", 24 for the format chunk, 8 for the
  // data header, then the samples.
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(static_cast<std::uint16_t>(channels));
  u32(static_cast<std::uint32_t>(rate));
  // Bytes per second: rate x channels x 2 bytes a sample, so 96000 for the mono file at 48000.
  u32(static_cast<std::uint32_t>(rate * channels * 2));
  u16(static_cast<std::uint16_t>(channels * 2));
  u16(16);
  f.write("data", 4);
  u32(bytes);
  f.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

class AudioClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder.
    dir = std::filesystem::temp_directory_path() / ("doorsnake_audio_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::vector<std::int16_t> mono(4800);
    // Each sample holds its own index, so a decoded value tells which frame it came from; 4800
    // fits in 16 bits.
    for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = static_cast<std::int16_t>(i);
    WriteWav16(dir / "beep.wav", mono, 1, 48000);
    std::vector<std::int16_t> stereo(2 * 2205);
    for (std::size_t i = 0; i < stereo.size(); i += 2) {
      stereo[i] = 16384;
      stereo[i + 1] = -8192;
    }
    WriteWav16(dir / "wide.wav", stereo, 2, 22050);
    std::ofstream(dir / "broken.wav") << "not a wave file";
    // Besides two good entries, the list has one whose stated length disagrees with its file, one
    // that can't be decoded, one without a file and one that points outside the folder.
    const auto list = nlohmann::json{{"sounds",
                                      {{{"name", "beep"}, {"file", "beep.wav"}, {"seconds", 0.1}},
                                       {{"name", "wide"}, {"file", "wide.wav"}, {"seconds", 0.1}},
                                       {{"name", "stale"}, {"file", "beep.wav"}, {"seconds", 2.5}},
                                       {{"name", "broken"}, {"file", "broken.wav"}, {"seconds", 1}},
                                       {{"name", "missing"}, {"file", "gone.wav"}, {"seconds", 1}},
                                       {{"name", "escape"}, {"file", "../beep.wav"}, {"seconds", 0.1}}}}};
    std::ofstream(dir / "sounds.json") << list.dump();
    AudioClip::SetSoundsDirectory(dir);
  }
  void TearDown() override {
    // The sound folder is global state, so it is reset before the files go; a later test must not
    // look in a deleted folder.
    AudioClip::SetSoundsDirectory({});
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

TEST_F(AudioClipTest, DecodesListedWavFilesWithoutADevice) {
  LogCapture log;
  auto beep = AudioClip::Load("beep");
  ASSERT_TRUE(beep);
  EXPECT_EQ(beep->channels(), 1);
  EXPECT_EQ(beep->sampleRate(), 48000);
  EXPECT_EQ(beep->frames(), 4800);
  EXPECT_DOUBLE_EQ(beep->length(), 0.1);
  EXPECT_FLOAT_EQ(beep->Sample(1000, 0), 1000.0f / 32768.0f);
  EXPECT_EQ(AudioClip::Load("beep"), beep) << "decoded once and kept";

  auto wide = AudioClip::Load("wide");
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->channels(), 2);
  EXPECT_EQ(wide->sampleRate(), 22050);
  EXPECT_DOUBLE_EQ(wide->length(), 0.1);
  // 16-bit samples are divided by 32768: 16384 gives 0.5 on the left and -8192 gives -0.25 on the
  // right.
  EXPECT_FLOAT_EQ(wide->Sample(7, 0), 0.5f);
  EXPECT_FLOAT_EQ(wide->Sample(7, 1), -0.25f);
  // Counts warnings only: reading the list logs an error for the entry that points outside the
  // folder.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

  // A source on the headless device plays it for its real length: 0.1 s is 6.4 frames.
  Engine engine;
  AudioSystem::Install(engine, std::make_unique<VirtualAudioDevice>());
  ObjectRef o = engine.CreateObject("speaker");
  AudioSource& s = o->AddComponent<AudioSource>();
  s.SetClip(beep);
  EXPECT_FLOAT_EQ(s.ClipLength(), 0.1f);
  s.Play();
  for (int i = 0; i < 6; ++i) engine.Step();
  EXPECT_TRUE(s.isPlaying());
  // Six frames reach 0.09375 s, still inside the clip; the seventh would reach 0.109 and ends it.
  engine.Step();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioClipTest, AbsentNamesAreQuietAndBrokenEntriesWarn) {
  struct Row {
    const char* name;
    bool loads;
    std::size_t warnings;
  };
  // The "escape" entry was already dropped when the list was read, so loading it is as quiet as an
  // unknown name. The "stale" one warns about its length but still loads.
  const Row rows[] = {
      {"nothing", false, 0}, {"broken", false, 1}, {"missing", false, 1}, {"escape", false, 0}, {"stale", true, 1}};
  LogCapture listLog;
  // Loaded ahead of the rows so that the list's own error lands in this capture and not in that of
  // the first row.
  AudioClip::Load("beep");  // reads the list: its one bad entry is reported once, here
  EXPECT_EQ(listLog.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(listLog.ContainsSubstring("sounds[5]: \"file\" must be a file name inside the sound folder"));
  for (const Row& r : rows) {
    LogCapture log;
    EXPECT_EQ(AudioClip::Load(r.name) != nullptr, r.loads) << r.name;
    EXPECT_EQ(log.Count(LogLevel::Warning), r.warnings) << r.name;
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << r.name;
  }
}

// --- Desktop device -------------------------------------------------------------------------------

TEST(SdlMixerDeviceTest, MixesInTheMusicHookAndReportsPositions) {
  EXPECT_FALSE(SdlMixerDevice::Create()) << "no device is open yet";
  const auto file = std::filesystem::temp_directory_path() / ("doorsnake_disk_" + std::to_string(::getpid()));
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  // Opened after the environment is set, because SDL reads the driver name when audio starts. The
  // disk driver writes the output to the file, where it can be checked afterwards.
  SdlAudioDevice opened;
  if (!opened.Open()) {
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");
    GTEST_SKIP() << "SDL's disk audio driver is not available";
  }
  {
    // The engine lives in this inner scope so that it and the mixer device are gone before the SDL
    // device is closed.
    Engine engine;
    auto created = SdlMixerDevice::Create();
    ASSERT_TRUE(created);
    SdlMixerDevice* device = created.get();
    AudioSystem::Install(engine, std::move(created));
    ObjectRef o = engine.CreateObject("speaker");
    AudioSource& s = o->AddComponent<AudioSource>();
    s.SetClip(Constant(10.0, 0.5f));
    s.Play();
    // The mixing thread runs in real time; wait (not assert on timing) until it has moved the voice.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Steps are needed as well as time, since the source learns its position from reports
    // collected during a step. The deadline keeps a stuck device from hanging the test.
    while (s.time() < 0.05f && std::chrono::steady_clock::now() < giveUp) {
      engine.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GE(s.time(), 0.05f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_GT(device->MixedBuffers(), 0u);
    auto stepFor = [&](int ms) {
      for (int i = 0; i < ms / 5; ++i) {
        engine.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    };
    s.Pause();
    stepFor(100);  // the mixing thread picks the pause up within a buffer or two
    // Read after the pause has reached the mixing thread; taken at once, it could still move by a
    // buffer and the exact comparison below would fail.
    const float held = s.time();
    stepFor(200);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), held) << "a paused voice holds its place";
    s.UnPause();
    stepFor(200);
    EXPECT_GT(s.time(), held);
  }
  opened.Close();
  ::unsetenv("SDL_AUDIODRIVER");
  ::unsetenv("SDL_DISKAUDIOFILE");
  // Read only after the device is closed, when nothing writes to the file any more. The bytes are
  // taken as raw 32-bit floats, and 0.5 can be compared exactly because no gain was applied to it.
  std::ifstream in(file, std::ios::binary);
  std::vector<float> written;
  float sample;
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) written.push_back(sample);
  std::filesystem::remove(file);
  EXPECT_NE(std::find(written.begin(), written.end(), 0.5f), written.end()) << "the 0.5 clip reached the device";
}

TEST(AudioSystemTest, FallsBackToTheVirtualDeviceAndSilencesAtQuit) {
  Engine engine;
  LogCapture log;
  AudioSystem& audio = AudioSystem::Install(engine, nullptr);
  EXPECT_EQ(audio.device().Name(), "virtual");
  EXPECT_TRUE(log.Contains("audio device unavailable; sound runs on the virtual device"));
  // Installing again on the same engine returns the existing system.
  EXPECT_EQ(&AudioSystem::Install(engine, std::make_unique<VirtualAudioDevice>()), &audio);
  // Fetched after the second install. The cast holds because both the fallback and the device
  // passed above are virtual ones.
  auto* device = static_cast<VirtualAudioDevice*>(&audio.device());
  ObjectRef o = engine.CreateObject("speaker");
  AudioSource& s = o->AddComponent<AudioSource>();
  s.SetClip(Constant(1.0));
  s.Play();
  engine.Step();
  EXPECT_EQ(device->LastFrame().voices.size(), 1u);
  // The device must outlive the shutdown, since the pointer is read once more below.
  engine.Shutdown();
  EXPECT_TRUE(device->IsShutDown());
}

}  // namespace
