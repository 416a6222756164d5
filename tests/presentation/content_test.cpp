// The game's sound content: what the game scene and the snake's head get, routed through the mixer,
// and a game that stays silent with both switches off.
#include <gtest/gtest.h>

#include "SoundTestUtil.hpp"
#include "content/Catalogue.hpp"
#include "content/SnakeContent.hpp"
#include "content/UiContent.hpp"
#include "platform/physics/Physics.h"
#include "presentation/LevelSounds.hpp"
#include "presentation/RandomSound.hpp"
#include "presentation/ScoreSound.hpp"
#include "presentation/SoundController.hpp"
#include "presentation/SoundSwitcher.hpp"
#include "snake/SnakeMover.hpp"
#include "snake/SnakeStats.hpp"
#include "world/RoomGeneratorSettings.hpp"

using namespace plat;
using namespace sound_test;

namespace {

// Loads a small game scene, made of the snake's head and the sound object, and checks the wiring
// of its sounds and what the device renders. SetUp only registers the scene; its lambda runs when
// LoadGame is called, so a test can store preferences before the game exists. LoadGame also fills
// mover and switcher, which are null until then.
class SoundContentTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    Physics::Install(*engine);
    content::RegisterCatalogue(plat::Engine::Current());
    engine->RegisterScene("game", [] {
      content::AddSnakeHead();
      content::AddSound(*CreateObject("Sound"));
    });
  }
  void LoadGame() {
    engine->LoadScene("game");
    Frames(2);  // the switch, then the start steps
    mover = FindFirst<SnakeMover>();
    switcher = FindFirst<SoundSwitcher>();
    ASSERT_NE(mover, nullptr);
    ASSERT_NE(switcher, nullptr);
  }
  SnakeMover* mover = nullptr;
  SoundSwitcher* switcher = nullptr;
};

TEST_F(SoundContentTest, EverySoundOfTheSceneHasItsClipAndGroup) {
  LoadGame();
  ASSERT_NE(SoundController::script(), nullptr);
  // State() loads the asset by its name, so comparing pointers shows that the scene shares that
  // very asset instead of holding an equal one.
  EXPECT_EQ(SoundController::script()->_ambientState, State(content::kGameAmbientState));
  ASSERT_NE(SoundManager::script(), nullptr);
  EXPECT_EQ(SoundManager::script()->audioMixer, mixer) << "the manager's template holds the game's mixer";

  const MixerGroupRef music = content::SoundGroup(content::kMusicGroup);
  const MixerGroupRef sfx = content::SoundGroup(content::kSfxGroup);
  ASSERT_TRUE(music);
  ASSERT_TRUE(sfx);
  ASSERT_EQ(switcher->_items.size(), 3u);
  EXPECT_FALSE(switcher->_items[0].useForRoomGeneratorSettings.empty()) << "at least the regular rooms";
  EXPECT_NE(switcher->_highscore, nullptr);
  for (const SoundSwitcher::Item& item : switcher->_items) {
    const AudioSource* layer = item.soundFader->GetSource();
    ASSERT_TRUE(layer && layer->clip()) << item.soundFader->object().name();
    EXPECT_EQ(layer->ClipLength(), 16) << "the layers share one length, so they stay in step";
    EXPECT_TRUE(layer->loop());
    EXPECT_EQ(layer->outputGroup(), music);
    // Each layer starts at volume 0, so no music is heard before the switcher is told which rooms
    // to play for.
    EXPECT_EQ(layer->volume(), 0);
  }

  for (const RandomSound* effect : {mover->soundDirectionChange.get(), mover->deathSound.get()}) {
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->_sounds.size(), 1u);
    EXPECT_TRUE(effect->_sounds[0]->clip());
    EXPECT_EQ(effect->_sounds[0]->outputGroup(), sfx);
  }
  const AudioSource* running = mover->GetSnakeStats()->speedSound.get();
  ASSERT_TRUE(running && running->clip());
  EXPECT_TRUE(running->loop());
  EXPECT_EQ(running->outputGroup(), sfx);
  EXPECT_GT(mover->GetSnakeStats()->_fastSpeedVolume, 0) << "audible while running";

  const LevelSounds* cues = FindFirst<LevelSounds>();
  ASSERT_NE(cues, nullptr);
  EXPECT_TRUE(cues->clearedSound && cues->leftSound);
  const ScoreSound* tick = FindFirst<ScoreSound>();
  ASSERT_NE(tick, nullptr);
  EXPECT_NE(tick->_scoreStat, nullptr);

  for (const char* templateName : {content::kButtonYesSoundTemplate, content::kButtonNoSoundTemplate})
    EXPECT_TRUE(engine->LoadTemplate(templateName)) << templateName;
}

TEST_F(SoundContentTest, WithBothSwitchesOffTheGameIsSilentThroughMusicTurnsAndDeath) {
  // Stored before the scene loads, so the game is muted from its first frame.
  PlayerPrefs::SetInt(SoundManager::MUTE_ID, 1);
  PlayerPrefs::SetInt(SoundManager::MUTE_MUSIC_ID, 1);
  LoadGame();
  switcher->PlayFor(switcher->_items[0].useForRoomGeneratorSettings[0], false);
  // Peak() covers the last frame only, hence the check after each single frame. The device fills
  // its buffer with -9 before mixing, so samples the mix left unwritten would show as a peak of 9
  // and not pass for silence.
  auto silentFor = [&](int frames, const char* what) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      ASSERT_EQ(device->Peak(), 0.0f) << what << ", frame " << i;
    }
  };
  silentFor(64, "music");
  // Silence proves something only if a source is really playing, so the layer, the turn and the
  // death sound are each checked for that.
  ASSERT_TRUE(switcher->_items[0].soundFader->GetSource()->isPlaying());

  mover->ProcessInput(InputEvent(InputEvent::Direction::UP, InputEvent::InputType::MOVE));
  ASSERT_TRUE(mover->soundDirectionChange->_sounds[0]->isPlaying()) << "the turn sound plays";
  silentFor(8, "a turn");
  mover->Die(nullptr);
  ASSERT_TRUE(mover->deathSound->_sounds[0]->isPlaying());
  silentFor(32, "a death");

  SoundManager::script()->UnmuteSounds(false);
  mover->deathSound->Play();
  // 0.3 s is 19 frames (0.3 * 64 = 19.2, rounded), and the peak is read from the last one, so the
  // death clip must still be sounding by then.
  Seconds(0.3);
  EXPECT_GT(device->Peak(), 0.01f) << "heard once the sound switch is on";
}

}  // namespace
