// The player's sound and music switches: stored, applied at once on start and with their transitions
// when toggled, silent when off, and never touched by the ad silence.
#include <gtest/gtest.h>

#include "SoundTestUtil.hpp"
#include "platform/prefs/PrefEntry.h"

using namespace plat;
using namespace sound_test;

namespace {

// Checks each switch from three sides: the row in the preference store, the mixer parameter and
// the samples that reach the device. Restart builds a new engine over the same store, so a value
// written before it is what the new SoundManager starts from. It also ends the old SoundManager,
// so the tests fetch script() again afterwards.
class SwitchesTest : public SoundFixture {
 protected:
  // The game restarted over the same store.
  void Restart() {
    // The old engine goes while its store is still installed; the new InMemoryPrefs wraps the same
    // prefs, so the rows carry over.
    engine.reset();
    PlayerPrefs::Close();
    PlayerPrefs::Install(std::make_unique<InMemoryPrefs>(prefs));
    StartEngine();
  }
  // Reads the store's rows directly, so a missing row (nullopt) stays distinct from a stored 0.
  std::optional<PrefEntry> Stored(const char* key) const {
    auto it = prefs->rows.find(key);
    if (it == prefs->rows.end()) return std::nullopt;
    return it->second;
  }
};

// One row per switch, so the same steps run for both; otherParameter is watched to show that a
// switch leaves its neighbour alone.
struct Switch {
  const char* what;
  const char* key;
  const char* parameter;
  const char* otherParameter;
  float on, off, seconds;
  void (SoundManager::*mute)(bool);
  void (SoundManager::*unmute)(bool);
  bool (SoundManager::*isMuted)() const;
};
// The levels differ when on: sound returns to 0 and music to -4. Both go down to -80, over 0.3 s
// and 0.5 s.
const Switch kSwitches[] = {
    {"sound", SoundManager::MUTE_ID, "SFXVolume", "MusicVolume", 0, -80, 0.3f, &SoundManager::MuteSounds,
     &SoundManager::UnmuteSounds, &SoundManager::IsMuted},
    {"music", SoundManager::MUTE_MUSIC_ID, "MusicVolume", "SFXVolume", -4, -80, 0.5f, &SoundManager::MuteMusic,
     &SoundManager::UnmuteMusic, &SoundManager::IsMusicMuted},
};

TEST_F(SwitchesTest, EachSwitchSurvivesARestartAndStartsWithoutATransition) {
  for (const Switch& s : kSwitches) {
    SCOPED_TRACE(s.what);
    // The sound pass ends with a stored 0; clearing lets the music pass begin with nothing stored
    // as well.
    prefs->rows.clear();
    Restart();
    SoundManager* m = SoundManager::script();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE((m->*s.isMuted)()) << "nothing stored means on";
    EXPECT_EQ(Param(s.parameter), s.on);
    const float other = Param(s.otherParameter);

    (m->*s.mute)(false);
    ASSERT_TRUE(Stored(s.key));
    EXPECT_EQ(Stored(s.key)->type, PrefType::Int);
    EXPECT_EQ(Stored(s.key)->i, 1);
    // Two frames are a small part of the transition, so the level must lie strictly between on and
    // off.
    Frames(2);
    EXPECT_LT(Param(s.parameter), s.on) << "switching off fades";
    EXPECT_GT(Param(s.parameter), s.off);
    Seconds(s.seconds);
    EXPECT_EQ(Param(s.parameter), s.off);

    Restart();
    m = SoundManager::script();
    EXPECT_TRUE((m->*s.isMuted)());
    EXPECT_EQ(Param(s.parameter), s.off) << "off from the first moment, no fade from the mixer's default";
    EXPECT_EQ(Param(s.otherParameter), other) << "the other switch is its own";

    (m->*s.unmute)(false);
    EXPECT_EQ(Stored(s.key)->i, 0);
    Frames(2);
    EXPECT_GT(Param(s.parameter), s.off) << "switching on fades";
    EXPECT_LT(Param(s.parameter), s.on);
    Seconds(s.seconds);
    EXPECT_EQ(Param(s.parameter), s.on);

    Restart();
    m = SoundManager::script();
    EXPECT_FALSE((m->*s.isMuted)());
    EXPECT_EQ(Param(s.parameter), s.on);
  }
}

TEST_F(SwitchesTest, WithSoundOffNoEffectIsHeardAndWithBothOffTheOutputIsSilent) {
  PlayerPrefs::SetInt(SoundManager::MUTE_ID, 1);
  Restart();
  ASSERT_NE(SoundManager::script(), nullptr);
  AudioSource& effect = Source(content::kSfxGroup, Tone(4));
  AudioSource& click = Source(content::kUiGroup, Tone(4));
  effect.Play();
  click.Play();
  Frames(1);
  // Two live voices give the zero peak below its meaning: the silence comes from the mix, not from
  // sounds that failed to start.
  ASSERT_EQ(AudioSystem::Current()->VoiceCount(), 2) << "the sounds do play";
  EXPECT_EQ(device->Peak(), 0.0f) << "but not one sample is heard, from the first frame on";

  AudioSource& music = Source(content::kMusicGroup, Tone(4));
  music.Play();
  Frames(2);
  EXPECT_GT(device->Peak(), 0.1f) << "music has its own switch";

  SoundManager::script()->MuteMusic(false);
  Seconds(0.5);
  Frames(2);  // the mix eases its gains across one block
  for (int frame = 0; frame < 10; ++frame) {
    Frames(1);
    ASSERT_EQ(device->Peak(), 0.0f) << "frame " << frame << ": both switches off, the output is silent";
  }
  // The muted voices keep running: the first two are 47 frames (0.73 s) into their 4 s clips.
  EXPECT_EQ(AudioSystem::Current()->VoiceCount(), 3);

  SoundManager::script()->UnmuteSounds(false);
  Seconds(0.3);
  Frames(2);
  EXPECT_GT(device->Peak(), 0.1f) << "effects are heard again";
}

TEST_F(SwitchesTest, TheAdSilenceIsNeverStoredAndLeavesThePlayersSwitchAsItWas) {
  for (const bool playerMuted : {false, true}) {
    SCOPED_TRACE(playerMuted ? "player muted" : "player listening");
    prefs->rows.clear();
    if (playerMuted) PlayerPrefs::SetInt(SoundManager::MUTE_ID, 1);
    Restart();
    SoundManager* m = SoundManager::script();
    const float sfx = Param("SFXVolume");
    Source(content::kSfxGroup, Tone(30)).Play();
    Frames(2);
    EXPECT_EQ(device->Peak() > 0, !playerMuted);

    // Emptied after the start, so an entry found later comes from the ad silence.
    prefs->log.clear();
    m->Mute();  // the ad starts
    Frames(2);
    EXPECT_TRUE(AudioSystem::OutputMuted());
    EXPECT_EQ(device->Peak(), 0.0f);
    EXPECT_EQ(m->IsMuted(), playerMuted);
    EXPECT_EQ(Param("SFXVolume"), sfx);

    m->UnMute();  // the ad ends
    Frames(2);
    EXPECT_FALSE(AudioSystem::OutputMuted());
    EXPECT_EQ(device->Peak() > 0, !playerMuted) << "after the ad the player's switch holds";
    EXPECT_TRUE(prefs->log.empty()) << "the ad silence writes nothing";

    m->Mute();
    // No UnMute comes before this restart, so a silence that outlived the engine would show in the
    // new game.
    Restart();  // the game died during an ad
    EXPECT_FALSE(AudioSystem::OutputMuted());
    EXPECT_EQ(SoundManager::script()->IsMuted(), playerMuted);
    Source(content::kSfxGroup, Tone(30)).Play();
    Frames(2);
    EXPECT_EQ(device->Peak() > 0, !playerMuted);
  }
}

}  // namespace
