// Layered music: layers chosen by room kind, curse and score, joining each other on the beat, and the
// intro that leads a layer in.
#include <gtest/gtest.h>

#include "SoundTestUtil.hpp"
#include "economy/PeakStat.hpp"
#include "platform/core/Log.h"
#include "presentation/SoundFader.hpp"
#include "presentation/SoundSwitcher.hpp"
#include "world/RoomGeneratorSettings.hpp"

using namespace plat;
using namespace sound_test;

namespace {

using Mode = SoundSwitcher::HighscoreMode;

class MusicTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    ASSERT_NE(SoundManager::script(), nullptr);
    regular = static_cast<RoomGeneratorSettings*>(
        Assets::Register("test/RegularRoom", std::make_unique<RoomGeneratorSettings>()));
    shop = static_cast<RoomGeneratorSettings*>(
        Assets::Register("test/ShopRoom", std::make_unique<RoomGeneratorSettings>()));
    switcher = &engine->CreateObject("Music")->AddComponent<SoundSwitcher>();
  }
  // A layer of an 8 s loop (or `clip`) with its item.
  SoundFader& Layer(const char* name, SoundSwitcher::Item item, std::shared_ptr<const AudioClip> clip = Tone(8)) {
    ObjectRef o = engine->CreateObject(name, &switcher->object());
    o->SetActive(false);  // set up before its creation step, as a scene or template would
    AudioSource& source = o->AddComponent<AudioSource>();
    source.SetClip(std::move(clip));
    source.SetLoop(true);
    source.SetOutputGroup(content::SoundGroup(content::kMusicGroup));
    SoundFader& fader = o->AddComponent<SoundFader>();
    fader._source = Ref<AudioSource>(&source);
    o->SetActive(true);
    item.soundFader = Ref<SoundFader>(&fader);
    switcher->_items.push_back(std::move(item));
    return fader;
  }
  SoundSwitcher::Item For(std::vector<const RoomGeneratorSettings*> kinds, bool cursed = false, int minScore = 0,
                          Mode mode = Mode::Ignore) {
    SoundSwitcher::Item item;
    item.useForRoomGeneratorSettings = std::move(kinds);
    item.cursedMode = cursed;
    item.minScore = minScore;
    item.highscore = mode;
    item.fadeInTime = 1;
    return item;
  }
  static AudioSource& Src(SoundFader& f) { return *f.GetSource(); }

  RoomGeneratorSettings* regular = nullptr;
  RoomGeneratorSettings* shop = nullptr;
  SoundSwitcher* switcher = nullptr;
};

TEST_F(MusicTest, RoomKindAndCurseChooseTheLayersAndAJoiningLayerLandsOnTheBeat) {
  SoundFader& base = Layer("base", For({regular, shop}));
  SoundFader& shopLayer = Layer("shop", For({shop}));
  SoundFader& curse = Layer("curse", For({regular, shop}, true));
  Frames(1);
  EXPECT_EQ(Src(base).volume(), 0) << "layers start silent";

  switcher->PlayFor(regular, false);
  Frames(1);
  EXPECT_TRUE(Src(base).isPlaying());
  EXPECT_FALSE(Src(shopLayer).isPlaying());
  EXPECT_FALSE(Src(curse).isPlaying());
  Seconds(0.5);
  EXPECT_NEAR(Src(base).volume(), 0.5f + kDt, 1e-4) << "a linear fade over the item's fade-in time";
  Seconds(1);
  EXPECT_EQ(Src(base).volume(), 1);

  // Into a cursed room, 1.5 s into the music.
  switcher->PlayFor(regular, true);
  Frames(1);
  ASSERT_TRUE(Src(curse).isPlaying());
  EXPECT_NEAR(Src(curse).time(), Src(base).time(), 1e-4) << "the curse joins on the beat";
  EXPECT_GT(Src(base).time(), 1.5f);
  Seconds(1.5);
  EXPECT_TRUE(Src(base).isPlaying()) << "the old layer fades out over 3 s";
  EXPECT_LT(Src(base).volume(), 0.6f);
  EXPECT_NEAR(Src(curse).time(), Src(base).time(), 1e-4);
  Seconds(1.6);
  EXPECT_FALSE(Src(base).isPlaying());

  // The curse is cleared.
  const float at = Src(curse).time();
  switcher->PlayFor(regular, false);
  Frames(1);
  EXPECT_TRUE(Src(base).isPlaying());
  EXPECT_NEAR(Src(base).time(), Src(curse).time(), 1e-4) << "and back, on the beat";
  EXPECT_NEAR(Src(base).time(), at + kDt, 1e-4);

  // A shop adds its own layer to the base, in step.
  switcher->PlayFor(shop, false);
  Frames(1);
  EXPECT_TRUE(Src(shopLayer).isPlaying());
  EXPECT_NEAR(Src(shopLayer).time(), Src(base).time(), 1e-4);
  EXPECT_NEAR(switcher->GetTime(), Src(shopLayer).time(), 1e-6) << "the last playing layer in list order";
}

TEST_F(MusicTest, ScoreAndTheBestScoreDecideTheIntenseLayers) {
  PlayerPrefs::SetInt("p_s_testscore", 20);  // the best so far
  auto* score = static_cast<PeakStat*>(Assets::Register("test/Score", std::make_unique<PeakStat>()));
  score->saveId = "testscore";
  score->StartNewSession();
  switcher->_highscore = score;
  SoundFader& base = Layer("base", For({regular}));
  SoundFader& intense = Layer("intense", For({regular}, false, 10));
  SoundFader& beforeBest = Layer("before best", For({regular}, false, 0, Mode::No));
  SoundFader& newBest = Layer("new best", For({regular}, false, 0, Mode::Yes));
  Frames(1);  // the switcher starts and listens to the best score

  struct Row {
    const char* what;
    int amount;
    bool replay;  // a room switch
    bool base, intense, beforeBest, newBest;
  };
  const Row rows[] = {
      {"a fresh run", 0, true, true, false, true, false},
      {"points change nothing between rooms", 12, false, true, false, true, false},
      {"the next room passes the minimum score", 12, true, true, true, true, false},
      {"a new best switches at once", 25, false, true, true, false, true},
      {"and stays switched", 26, true, true, true, false, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    score->SetAmount(r.amount);
    if (r.replay) switcher->PlayFor(regular, false);
    EXPECT_EQ(base.IsPlaying(), r.base);
    EXPECT_EQ(intense.IsPlaying(), r.intense);
    EXPECT_EQ(beforeBest.IsPlaying(), r.beforeBest);
    EXPECT_EQ(newBest.IsPlaying(), r.newBest);
    Seconds(0.5);
  }
  EXPECT_NEAR(Src(newBest).time(), Src(base).time(), 1e-4);
  EXPECT_NEAR(Src(intense).time(), Src(base).time(), 1e-4);
}

TEST_F(MusicTest, AnIntroLeadsTheLayerInAtTheBeatItWouldHaveReached) {
  // The edge case: an intro of 4 s, a layer asked to play at 10 s of a 12 s loop starts at 14 mod 12.
  SoundFader& layer = Layer("layer", For({regular}), Tone(12));
  ObjectRef introObject = engine->CreateObject("intro", &layer.object());
  AudioSource& intro = introObject->AddComponent<AudioSource>();
  intro.SetClip(Tone(4));
  layer._startSoundEffect = Ref<AudioSource>(&intro);

  layer.Play(10, 1);
  Frames(1);
  EXPECT_TRUE(intro.isPlaying());
  EXPECT_FALSE(Src(layer).isPlaying());
  Frames(254);  // just under 4 s
  EXPECT_FALSE(Src(layer).isPlaying()) << "silent while the intro plays";
  Frames(2);
  ASSERT_TRUE(Src(layer).isPlaying());
  EXPECT_FALSE(intro.isPlaying());
  EXPECT_NEAR(Src(layer).time(), 2, 3 * kDt);
  EXPECT_LT(Src(layer).volume(), 0.1f) << "and fades in from there";
  Seconds(1);
  EXPECT_EQ(Src(layer).volume(), 1);

  // Stopped during its intro, a layer never starts; the intro plays out.
  layer.Stop(0);
  Frames(1);
  SoundFader& late = Layer("late", For({regular}), Tone(12));
  ObjectRef lateIntroObject = engine->CreateObject("late intro", &late.object());
  AudioSource& lateIntro = lateIntroObject->AddComponent<AudioSource>();
  lateIntro.SetClip(Tone(2));
  late._startSoundEffect = Ref<AudioSource>(&lateIntro);
  late.Play(0, 1);
  Seconds(1);
  late.Stop(0.5);
  for (int frame = 0; frame < 320; ++frame) {
    Frames(1);
    ASSERT_FALSE(Src(late).isPlaying()) << "frame " << frame;
    if (frame == 32) {
      EXPECT_TRUE(lateIntro.isPlaying());
    }
  }

  // The intro plays once: the next start is at once.
  late.Play(3, 0);
  Frames(1);
  EXPECT_TRUE(Src(late).isPlaying());
  EXPECT_NEAR(Src(late).time(), 3 + kDt, 1e-4);

  // A layer without a clip has no beat to land on: no position is set (and nothing is clamped).
  SoundFader& empty = Layer("empty", For({regular}), nullptr);
  LogCapture log;
  empty.Play(10, 0);
  Frames(2);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  EXPECT_TRUE(empty.IsPlaying());
}

TEST_F(MusicTest, ALayerThatIgnoresTheBeatStartsAtItsBeginningOnce) {
  SoundFader& base = Layer("base", For({regular}));
  SoundSwitcher::Item item = For({shop});
  item.dontMatchBeat = true;
  item.dontUseFade = true;
  SoundFader& sting = Layer("sting", item);
  switcher->PlayFor(regular, false);
  Seconds(2);
  switcher->PlayFor(shop, false);
  Frames(1);
  EXPECT_NEAR(Src(sting).time(), kDt, 1e-4) << "from the start of its clip";
  EXPECT_EQ(Src(sting).volume(), 1) << "without a fade";
  EXPECT_FALSE(switcher->_items[1].dontMatchBeat);
  switcher->PlayFor(regular, false);
  Seconds(3.5);
  switcher->PlayFor(shop, false);
  Frames(1);
  EXPECT_NEAR(Src(sting).time(), Src(base).time(), 1e-4) << "later starts keep the beat";
}

}  // namespace
