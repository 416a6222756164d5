// Group states on the mixer: values at once or over their transitions, one transition per parameter,
// the moods of the scene and of stacked overlays, and switches that no mood can undo.
#include <gtest/gtest.h>

#include <functional>

#include "SoundTestUtil.hpp"
#include "platform/core/Log.h"
#include "presentation/OverlayAudioMixingHandler.hpp"
#include "presentation/SoundController.hpp"
#include "ui/PlainOverlay.hpp"

using namespace plat;
using namespace sound_test;

namespace {

// Sets group states through the SoundManager and reads the mixer's parameters back after a known
// number of frames. MakeState registers a state made for a test, and the asset store owns it from
// then on. A state can be set directly, as the scene's ambient mood, or by an overlay's handler,
// which stacks its mood on opening and gives it up on closing or destruction. The mute switches
// act on the same mixer but outrank the moods. Waits are longer than the transitions wherever an
// exact end value is expected.
const AudioGroupState* MakeState(const std::string& name, std::vector<AudioGroupState::StateValue> values) {
  auto state = std::make_unique<AudioGroupState>();
  state->stateValues = std::move(values);
  return static_cast<AudioGroupState*>(Assets::Register(name, std::move(state)));
}

class GroupStatesTest : public SoundFixture {
 protected:
  // The manager is fetched after the base SetUp because it belongs to the engine made there, and
  // each test gets a new one.
  void SetUp() override {
    SoundFixture::SetUp();
    manager = SoundManager::script();
    ASSERT_NE(manager, nullptr);
  }
  // An overlay's root with its mood; its opening and closing are raised by the test.
  OverlayAudioMixingHandler& Overlay(const AudioGroupState* mood) {
    ObjectRef o = engine->CreateObject("overlay");
    // The object stays inactive while it is put together, so the flag and the mood are in place
    // before the components wake.
    o->SetActive(false);
    o->AddComponent<PlainOverlay>().wasAddedViaOverlayManager = true;  // no manager opens it
    OverlayAudioMixingHandler& h = o->AddComponent<OverlayAudioMixingHandler>();
    h.activeGroupState = mood;
    o->SetActive(true);
    EXPECT_TRUE(h.overlay);
    return h;
  }
  static void Open(OverlayAudioMixingHandler& h) { h.overlay->onAnimationOpen.Raise(); }
  static void Close(OverlayAudioMixingHandler& h) { h.overlay->onAnimationClose.Raise(); }
  SoundManager* manager = nullptr;
};

TEST_F(GroupStatesTest, ValuesApplyAtOnceOrAlongTheirTransition) {
  const AudioGroupState* mood =
      MakeState("test/Mood", {{"MusicCutoff", 1000, 0.5f, Ease::InOutQuad}, {"UIVolume", -10, 0, Ease::InOutQuad}});
  ASSERT_EQ(Param("MusicCutoff"), 22000);
  manager->SetGroupState(mood, false);
  EXPECT_EQ(Param("UIVolume"), -10) << "a time of 0 sets at once";
  EXPECT_EQ(Param("MusicCutoff"), 22000);
  Frames(16);  // a quarter of a second: half way along the in-out ease
  // The 0.5 s transition lasts 32 frames. In-out easing is symmetric, so after 16 frames the value
  // is midway: (22000 + 1000) / 2 = 11500.
  EXPECT_NEAR(Param("MusicCutoff"), 11500, 1);
  Frames(16);
  EXPECT_EQ(Param("MusicCutoff"), 1000);
  EXPECT_EQ(manager->GetCurrentGroupSet(), mood);

  manager->SetGroupState(State(content::kGameAmbientState), true);
  EXPECT_EQ(Param("MusicCutoff"), 22000) << "forced: at once";
  manager->MuteSounds(false);
  EXPECT_EQ(manager->GetCurrentGroupSet(), State(content::kGameAmbientState)) << "switches are not moods";

  LogCapture log;
  // Setting no state at all is accepted and logs nothing, so the single warning counted below
  // comes from the unknown parameter. Asking for it again, with or without a time, adds no second
  // one.
  manager->SetGroupState(nullptr, false);
  manager->SetGroupVolume("NoSuchParameter", 3, 0.5f);
  manager->SetGroupVolume("NoSuchParameter", 3);
  Frames(40);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "an unknown parameter is reported once";
}

TEST_F(GroupStatesTest, ALaterSetOrTransitionOfAParameterReplacesTheRunningOne) {
  struct Case {
    const char* what;
    std::function<void()> later;
    float end;
  };
  const Case cases[] = {
      {"a set during a fade", [&] { manager->SetGroupVolume("SFXVolume", -6); }, -6},
      {"a shorter fade during a fade", [&] { manager->SetGroupVolume("SFXVolume", -20, 0.1f); }, -20},
      {"a switch at once during a fade", [&] { manager->MuteSounds(true); }, -80},
      {"a state at once during a fade", [&] { manager->SetGroupState(State(content::kSoundOnState), true); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from -40 with a one-second fade towards -70, whatever the case before left
    // behind.
    manager->SetGroupVolume("SFXVolume", -40);
    manager->SetGroupVolume("SFXVolume", -70, 1.0f);
    Frames(8);
    c.later();
    // The older fade had 7/8 s to go when it was replaced. If it were still running it would have
    // reached -70 by now, which none of the cases expects.
    Seconds(1.5);
    EXPECT_EQ(Param("SFXVolume"), c.end) << "the older fade no longer pulls the value";
  }
}

TEST_F(GroupStatesTest, OverlayMoodsStackAndTheLastOneClosedBringsBackTheAmbient) {
  const AudioGroupState* deep = MakeState("test/Deep", {{"MusicCutoff", 400, 0, Ease::InOutQuad}});
  manager->SetAmbientState(State(content::kGameAmbientState), true);
  OverlayAudioMixingHandler& a = Overlay(State(content::kOverlayMuffledState));
  OverlayAudioMixingHandler& b = Overlay(deep);
  struct Step {
    OverlayAudioMixingHandler* overlay;
    bool open;
    float cutoff;
  };
  // The overlay opened last among those still open decides. Closing a beneath b therefore changes
  // nothing, and closing b afterwards goes to the ambient 22000, not to a's 900. A second close
  // finds no mood to remove and must leave the ambient alone.
  const struct {
    const char* what;
    std::vector<Step> steps;
  } orders[] = {
      {"closed last in, first out", {{&a, true, 900}, {&b, true, 400}, {&b, false, 900}, {&a, false, 22000}}},
      {"closed out of order", {{&a, true, 900}, {&b, true, 400}, {&a, false, 400}, {&b, false, 22000}}},
      {"closed twice", {{&a, true, 900}, {&a, false, 22000}, {&a, false, 22000}}},
  };
  for (const auto& order : orders) {
    SCOPED_TRACE(order.what);
    int index = 0;
    for (const Step& s : order.steps) {
      s.open ? Open(*s.overlay) : Close(*s.overlay);
      Seconds(0.6);
      EXPECT_EQ(Param("MusicCutoff"), s.cutoff) << "step " << index++;
    }
    // The same two overlays serve all orders, so a mood left on the stack would spoil the next
    // one.
    EXPECT_EQ(manager->MoodStateCount(), 0u);
    EXPECT_EQ(manager->GetCurrentGroupSet(), State(content::kGameAmbientState));
  }

  Open(a);
  Seconds(0.6);
  // No close is raised here, so the handler has to give up its mood when it is destroyed.
  Destroy(&a.object());  // a scene load takes the overlay without its close
  Seconds(0.6);
  EXPECT_EQ(Param("MusicCutoff"), 22000);
  EXPECT_EQ(manager->MoodStateCount(), 0u);
}

TEST_F(GroupStatesTest, ClosingAnOverlayNeverUndoesASwitchChangedInsideIt) {
  manager->SetAmbientState(State(content::kGameAmbientState), true);
  OverlayAudioMixingHandler& settings = Overlay(State(content::kOverlayMuffledState));
  Open(settings);
  Seconds(0.5);
  // Both switches change while the overlay's mood is on top. Closing it restores the cutoff, but
  // the two volumes must stay at the muted -80.
  manager->MuteMusic(false);
  manager->MuteSounds(false);
  Seconds(0.5);
  Close(settings);
  Seconds(1);
  EXPECT_EQ(Param("MusicVolume"), -80);
  EXPECT_EQ(Param("SFXVolume"), -80);
  EXPECT_EQ(Param("MusicCutoff"), 22000);
  EXPECT_TRUE(manager->IsMusicMuted());
  EXPECT_EQ(manager->GetCurrentGroupSet(), State(content::kGameAmbientState));

  // A mood that wrongly sets a switch's parameter loses it to the switch, with one warning.
  const AudioGroupState* loud =
      MakeState("test/Loud", {{"SFXVolume", 0, 0.2f, Ease::InOutQuad}, {"MusicCutoff", 5000, 0, Ease::InOutQuad}});
  LogCapture log;
  manager->SetGroupState(loud, false);
  // Set twice to show that the refused parameter is not reported again. The state's other value,
  // the cutoff, still applies.
  manager->SetGroupState(loud, false);
  Seconds(0.5);
  EXPECT_EQ(Param("SFXVolume"), -80);
  EXPECT_EQ(Param("MusicCutoff"), 5000);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(GroupStatesTest, TheSceneMoodIsSetAtOnceOnTheFirstStartAndFadedInLaterOnes) {
  engine->RegisterScene("game", [] {
    CreateObject("SoundController")->AddComponent<SoundController>()._ambientState =
        Assets::Load<AudioGroupState>(content::kGameAmbientState);
  });
  // Moves the cutoff away from the mood's 22000, so that the scene's start has something visible
  // to change.
  manager->SetGroupVolume("MusicCutoff", 900);
  EXPECT_TRUE(SoundController::FirstRun());
  engine->LoadScene("game");
  Frames(2);  // the switch, then the start
  EXPECT_EQ(Param("MusicCutoff"), 22000) << "no fade on the application's first scene";
  EXPECT_FALSE(SoundController::FirstRun());

  manager->SetGroupVolume("MusicCutoff", 900);
  engine->LoadScene("game");
  // One frame more than the first load got, so the fade has begun. A value strictly between 900
  // and 22000 tells it from both no change and a jump.
  Frames(3);
  EXPECT_GT(Param("MusicCutoff"), 900);
  EXPECT_LT(Param("MusicCutoff"), 22000) << "later scenes fade into their mood";
  Seconds(0.5);
  EXPECT_EQ(Param("MusicCutoff"), 22000);

  manager->SetGroupVolume("MusicCutoff", 900);
  // No scene is loaded this time: the running controller has to bring back its ambient state
  // itself.
  SoundController::script()->GameEnded();
  Seconds(0.5);
  EXPECT_EQ(Param("MusicCutoff"), 22000) << "a run's end brings the mood back";
}

}  // namespace
