// Effect components: random and sequenced variations, sounds moved to the root, sounds that outlive
// their scene, the score's tick, the room cues and the physical sounds.
#include <gtest/gtest.h>

#include "SoundTestUtil.hpp"
#include "economy/PeakStat.hpp"
#include "frame/PauseManager.hpp"
#include "frame/PauseableSound.hpp"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Physics.h"
#include "presentation/CollisionSoundLoopedVolumeBasedVelocity.hpp"
#include "presentation/CollisionSoundWithCooldown.hpp"
#include "presentation/LevelSounds.hpp"
#include "presentation/LoopedSoundBasedOnAngularVel.hpp"
#include "presentation/RandomIntervalSound.hpp"
#include "presentation/RandomSound.hpp"
#include "presentation/RemoveSoundSmoothlyOnSceneChange.hpp"
#include "presentation/RemoveSoundWhenDone.hpp"
#include "presentation/ScoreSound.hpp"

using namespace plat;
using namespace sound_test;

namespace {

// Drives the effect components frame by frame with synthetic tones and, where a choice or pitch is
// random, with scripted draws. Variations builds a RandomSound with its own sources, whose _plays
// counter many tests read instead of listening. Script replaces the engine's random source, and a
// test must queue its draws before the code that takes them runs.
class EffectsTest : public SoundFixture {
 protected:
  void TearDown() override {
    // Takes the scripted source out again, so that its queue does not serve a later test.
    EngineRandom().SetSource(nullptr);
    SoundFixture::TearDown();
  }
  ScriptedRandomSource& Script() {
    auto s = std::make_unique<ScriptedRandomSource>();
    ScriptedRandomSource* raw = s.get();
    // Ownership goes to the engine's random, so the returned reference holds only until another
    // source is set, at the latest in TearDown.
    EngineRandom().SetSource(std::move(s));
    return *raw;
  }
  // A RandomSound over `count` sources of their own clip lengths.
  RandomSound& Variations(int count, double seconds = 1, Object* parent = nullptr) {
    ObjectRef o = engine->CreateObject("variations", parent);
    RandomSound& r = o->AddComponent<RandomSound>();
    for (int i = 0; i < count; ++i) {
      // The sources are children of the RandomSound's object, so destroying that object takes them
      // with it. A count of 0 leaves the list empty.
      ObjectRef child = engine->CreateObject("variation " + std::to_string(i), o.get());
      AudioSource& s = child->AddComponent<AudioSource>();
      s.SetClip(Tone(seconds));
      s.SetOutputGroup(content::SoundGroup(content::kSfxGroup));
      r._sounds.push_back(Ref<AudioSource>(&s));
    }
    return r;
  }
};

TEST_F(EffectsTest, RandomSoundPicksInTurnOrAtRandomAtAPitchInItsRange) {
  RandomSound& inTurn = Variations(3);
  inTurn._sequence = true;
  inTurn._pitchMin = 0.9f;
  inTurn._pitchMax = 1.1f;
  RandomSound& atRandom = Variations(3);
  atRandom._pitchMin = 0.9f;
  atRandom._pitchMax = 1.1f;
  ScriptedRandomSource& draws = Script();
  struct Row {
    RandomSound* sound;
    int index;  // queued for a random pick, expected for both
    float value, increment, pitch;
  };
  // The pitch is min + value * (max - min) + increment: for 0.75 and 0.08 that is 0.9 + 0.15 +
  // 0.08 = 1.13. The increment is added after the range and may leave it, as in the last row,
  // where 1.0 - 0.2 gives 0.8. The fourth row in turn is back at index 0, because the sequence
  // wraps after three sounds.
  const Row rows[] = {
      {&inTurn, 0, 0.0f, 0, 0.9f},       {&inTurn, 1, 1.0f, 0, 1.1f},     {&inTurn, 2, 0.5f, 0.04f, 1.04f},
      {&inTurn, 0, 0.5f, 0, 1.0f},       {&atRandom, 2, 0.25f, 0, 0.95f}, {&atRandom, 2, 0.75f, 0.08f, 1.13f},
      {&atRandom, 0, 0.5f, -0.2f, 0.8f},
  };
  for (const Row& r : rows) {
    // Playing in turn draws no index, so an integer is queued only for the random pick; the count
    // of leftover draws after the loop would reveal one too many.
    if (!r.sound->_sequence) draws.QueueInts({r.index});
    draws.QueueFloats({r.value});
    AudioSource* played = r.sound->Play(false, r.increment, 0.25f);
    ASSERT_EQ(played, r.sound->_sounds[static_cast<std::size_t>(r.index)].get());
    EXPECT_TRUE(played->isPlaying());
    EXPECT_NEAR(played->pitch(), r.pitch, 1e-6);
    EXPECT_EQ(played->volume(), 1) << "the volume argument is not used";
  }
  EXPECT_EQ(draws.FloatsLeft() + draws.IntsLeft(), 0u);
  EXPECT_EQ(inTurn._plays, 4u);
  EXPECT_EQ(atRandom._plays, 3u);

  RandomSound& none = Variations(0);
  EXPECT_EQ(none.Play(), nullptr);
  EXPECT_EQ(none._plays, 0u) << "nothing drawn, nothing counted";
}

// A pickup's sound plays on a copy after the pickup is gone; the freeze holds the copy as it held the
// original, and lets it go on from where it was.
TEST_F(EffectsTest, TheFreezeHoldsAMovedCopyOfARegisteredSound) {
  RandomSound& pickup = Variations(1, 0.5);
  pickup._sounds[0]->object().AddComponent<PauseableSound>();
  Frames(1);
  // Held as a Ref because the copy removes itself when it finishes; the Ref then tests false,
  // where a plain pointer would dangle.
  const Ref<AudioSource> moved(pickup.PlayAndMoveToRoot());
  ASSERT_TRUE(moved);
  Frames(2);  // the copy's pauseable has started and registered
  PauseManager* freeze = PauseManager::script();
  ASSERT_TRUE(freeze);
  freeze->Pause();
  const float at = moved->time();
  // If the freeze missed the copy, its time would move on by about 0.3 s here. The clip lasts 0.5
  // s, so it would not even have ended, and the unchanged time is what shows that it was held.
  Seconds(0.3);
  ASSERT_TRUE(moved) << "a held sound is not removed";
  EXPECT_TRUE(moved->isPaused());
  EXPECT_EQ(moved->time(), at);
  freeze->Resume();
  Frames(2);
  EXPECT_TRUE(moved->isPlaying());
  EXPECT_GT(moved->time(), at);
}

TEST_F(EffectsTest, AMovedSoundOutlivesItsSceneAndRemovesItselfOnceFinished) {
  engine->RegisterScene("a", [] {});
  engine->RegisterScene("b", [] {});
  engine->LoadScene("a");
  Frames(1);
  RandomSound& pickup = Variations(1, 0.5);
  pickup._sounds[0]->transform().SetPosition({3, 4, 0});
  // The capture must exist before the sound is played, or the line logged by that call would be
  // missed.
  LogCapture log;
  AudioSource* copy = pickup.PlayAndMoveToRoot();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, pickup._sounds[0].get());
  EXPECT_TRUE(log.Contains("Play();"));
  const Ref<AudioSource> moved(copy);
  EXPECT_EQ(copy->object().parent(), nullptr);
  EXPECT_EQ(copy->clip(), pickup._sounds[0]->clip());
  EXPECT_EQ(copy->outputGroup(), pickup._sounds[0]->outputGroup());
  EXPECT_EQ(copy->transform().position().x, 3);
  EXPECT_FALSE(pickup._sounds[0]->isPlaying()) << "the copy plays, not the original";

  Destroy(&pickup.object());  // its owner dies and the scene changes: the sound plays on
  engine->LoadScene("b");
  // Eight frames are 0.125 s, well inside the 0.5 s clip, so the copy has no reason of its own to
  // be gone yet.
  Frames(8);
  ASSERT_TRUE(moved);
  EXPECT_TRUE(moved->isPlaying());

  // Frozen, it is paused, not finished: it stays.
  moved->Pause();
  // Twice the clip's length: a removal that went by elapsed time, or took a paused source for a
  // finished one, would happen in this wait.
  Seconds(1);
  ASSERT_TRUE(moved) << "a paused sound is not removed";
  moved->UnPause();
  // About 0.375 s of the clip was left at the pause, so this plays it out, and the two extra
  // frames give the removal time to happen.
  Seconds(0.5);
  Frames(2);
  EXPECT_FALSE(moved) << "removed once it has finished";

  // The watched sound reports its end once, rewound.
  ObjectRef o = engine->CreateObject("advanced");
  AudioSource& source = o->AddComponent<AudioSource>();
  source.SetClip(Tone(0.25));
  AdvancedSound& advanced = o->AddComponent<AdvancedSound>();
  std::vector<AdvancedSound*> done;
  advanced.onSoundDone.Subscribe(Owner::Process(), ListenerKey("done"), [&](AdvancedSound* s) { done.push_back(s); });
  advanced.Play();
  // Four times the clip's length, so a second report of the same end would show up in the list.
  Seconds(1);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0], &advanced);
  EXPECT_EQ(source.time(), 0);
  EXPECT_TRUE(o) << "a plain advanced sound stays";
}

TEST_F(EffectsTest, ASoundLeftBehindFadesAwayInTheNextScene) {
  engine->RegisterScene("a", [] {});
  engine->RegisterScene("b", [] {});
  engine->RegisterScene("extra", [] {});
  engine->LoadScene("a");
  Frames(1);
  ObjectRef holder = engine->CreateObject("holder");
  ObjectRef o = engine->CreateObject("music tail", holder.get());
  AudioSource& source = o->AddComponent<AudioSource>();
  // A 20 s clip cannot end during the test, so the object can only disappear through the fade.
  source.SetClip(Tone(20));
  source.SetVolume(0.8f);
  source.Play();
  RemoveSoundSmoothlyOnSceneChange& fade = o->AddComponent<RemoveSoundSmoothlyOnSceneChange>();
  Frames(1);
  // The component has moved its object out from under the holder, which leaves it at the root
  // before a scene change comes.
  EXPECT_EQ(o->parent(), nullptr);

  engine->LoadScene("extra", LoadMode::Additive);
  Frames(2);
  EXPECT_FALSE(fade._isFadingOut) << "an additive load is no scene change";
  engine->LoadScene("b");
  Frames(1);
  ASSERT_TRUE(o) << "kept across the change";
  EXPECT_TRUE(fade._isFadingOut);
  Seconds(1.25);
  // The fade is linear over 2.5 s from the source's own volume: after 1.25 s, half of 0.8 is left.
  // The tolerance of 0.02 covers the extra frame run since the change, which lowers the volume by
  // about 0.005.
  EXPECT_NEAR(source.volume(), 0.4f, 0.02f);
  // Brings the total to just over 2.5 s, the point where the faded sound's object is removed.
  Seconds(1.3);
  EXPECT_FALSE(o);
}

TEST_F(EffectsTest, QuickPointsClimbInPitchUntilAPauseOrARoomSwitch) {
  auto* score = static_cast<PeakStat*>(Assets::Register("test/Score", std::make_unique<PeakStat>()));
  score->saveId = "ticks";
  score->easeBasedOnChangeAmount = false;
  score->easeSpeed = 0.05f;
  ObjectRef o = engine->CreateObject("score sound");
  ScoreSound& tick = o->AddComponent<ScoreSound>();
  tick._scoreStat = score;
  // A tick of 0.1 s is over before the 0.25 s wait in the lambda below ends, so no tick overlaps
  // the next.
  RandomSound& sound = Variations(1, 0.1, o.get());
  tick._changeSound = Ref<RandomSound>(&sound);
  Frames(1);

  std::vector<float> pitches;
  // Adds one point and lets the stat's easing run out. The easing may report several values on its
  // way, yet the counter must rise by exactly one.
  auto point = [&] {
    const unsigned before = sound._plays;
    score->Add(1);
    Seconds(0.25);
    EXPECT_EQ(sound._plays, before + 1) << "one tick per point";
    pitches.push_back(sound._sounds[0]->pitch());
  };
  point();
  point();
  point();
  // A gap of 0.25 s between points keeps the climb going, while this longer one ends it.
  Seconds(2.1);
  point();
  point();
  tick.ResetCount();  // a room switch
  point();
  // Each quick point adds 0.04 to the pitch: 1.0, 1.04, 1.08. The pause starts again from 1.0, and
  // so does ResetCount, even though the last point follows without a pause.
  const std::vector<float> expected = {1.0f, 1.04f, 1.08f, 1.0f, 1.04f, 1.0f};
  ASSERT_EQ(pitches.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(pitches[i], expected[i], 1e-5) << "point " << i;

  // The same value reported again, and a score back at 0, make no sound.
  const unsigned before = sound._plays;
  tick.ScoreEaseChanged(score->EaseAmount());
  tick.ScoreEaseChanged(0);
  EXPECT_EQ(sound._plays, before);
}

TEST_F(EffectsTest, RoomCuesFollowTheRoomAndItsDoors) {
  ObjectRef o = engine->CreateObject("level sounds");
  LevelSounds& cues = o->AddComponent<LevelSounds>();
  RandomSound& change = Variations(1);
  RandomSound& shopSound = Variations(1);
  RandomSound& cleared = Variations(1);
  RandomSound& left = Variations(1);
  cues.changeRoom = Ref<RandomSound>(&change);
  cues.clearedSound = Ref<RandomSound>(&cleared);
  cues.leftSound = Ref<RandomSound>(&left);
  struct Row {
    const char* what;
    bool shop, shopSoundSet, allOpen;
    unsigned change, shopPlays, cleared;
  };
  // The room sound gives way to the shop's only if the room is a shop and that sound is set. The
  // cleared sound is left out only when all doors were open on arrival, and the leaving sound
  // plays in each case, so it has no column.
  const Row rows[] = {
      {"a locked room", false, true, false, 1, 0, 1},
      {"a shop", true, true, false, 0, 1, 1},
      {"a shop without its own sound", true, false, false, 1, 0, 1},
      {"a room open on arrival", false, true, true, 1, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The four sounds serve all rows, so their counters go back to 0 before each.
    for (RandomSound* s : {&change, &shopSound, &cleared, &left}) s->_plays = 0;
    cues.enterShop = r.shopSoundSet ? Ref<RandomSound>(&shopSound) : Ref<RandomSound>();
    // This call has to come first: it tells the cues whether the doors were already open, which
    // decides whether collecting the keys makes a sound.
    cues.RoomSwitched(r.shop, r.allOpen);
    cues.AllKeysCollected();
    cues.DoorExited();
    EXPECT_EQ(change._plays, r.change);
    EXPECT_EQ(shopSound._plays, r.shopPlays);
    EXPECT_EQ(cleared._plays, r.cleared);
    EXPECT_EQ(left._plays, 1u);
  }
}

// Adds physics and a static wall of radius 0.5 on layer 3, the layer that the collision sounds in
// these tests listen to. Piece makes a body of radius 0.25, so it touches the wall while their
// centres are less than 0.75 apart. Tests start and end a touch by setting the piece's position,
// then run frames so that physics notices.
class PhysicalSoundsTest : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    Physics::Install(*engine);
    ObjectRef wall = engine->CreateObject("wall");
    wall->SetLayer(3);
    wall->AddComponent<TriggerArea>().SetCircle(0.5f);
    wall->GetComponent<TriggerArea>()->SetStatic(true);
  }
  Object& Piece(Vec3 at) {
    ObjectRef piece = engine->CreateObject("piece");
    piece->transform().SetPosition(at);
    Body2D& body = piece->AddComponent<Body2D>();
    // Without gravity a piece stays where the test puts it, so contact changes only when the test
    // moves it.
    body.SetGravityScale(0);
    piece->AddComponent<TriggerArea>().SetCircle(0.25f);
    return *piece;
  }
};

TEST_F(PhysicalSoundsTest, AKnockSoundsOnTouchingAtMostOncePerCooldown) {
  Object& piece = Piece({5, 0, 0});
  CollisionSoundWithCooldown& knock = piece.AddComponent<CollisionSoundWithCooldown>();
  AudioSource& s = piece.AddComponent<AudioSource>();
  s.SetClip(Tone(0.05));
  knock._sounds.push_back(Ref<AudioSource>(&s));
  knock._cooldownTime = 1;
  knock._layer = LayerBit(3);
  Frames(2);
  int plays = 0;
  // Moves the piece to 0.5, inside the touching distance of 0.75, or away to 5, and counts how
  // often the source goes from silent to playing over four frames. The flag starts false on each
  // call, which is right only because the source is stopped at the end of the call before.
  auto touch = [&](bool on) {
    piece.transform().SetPosition({on ? 0.5f : 5.0f, 0, 0});
    bool wasPlaying = false;
    for (int i = 0; i < 4; ++i) {
      Frames(1);
      plays += s.isPlaying() && !wasPlaying;
      wasPlaying = s.isPlaying();
    }
    s.Stop();
  };
  touch(true);
  EXPECT_EQ(plays, 1) << "the first touch sounds";
  EXPECT_TRUE(knock._isTouching);
  touch(false);
  EXPECT_FALSE(knock._isTouching);
  // Only about eight frames, or 0.125 s, after the first knock, so the cooldown of 1 s still
  // holds.
  touch(true);
  EXPECT_EQ(plays, 1) << "within the cooldown";
  touch(false);
  Seconds(1);
  touch(true);
  EXPECT_EQ(plays, 2) << "after the cooldown";
}

TEST_F(PhysicalSoundsTest, LoopsFollowTheBodysSpinOrSpeed) {
  Object& spinning = Piece({0.5f, 0, 0});
  auto& roll = spinning.AddComponent<CollisionSoundLoopedVolumeBasedOnAngularVel>();
  AudioSource& rollSound = spinning.AddComponent<AudioSource>();
  rollSound.SetClip(Tone(2));
  rollSound.SetLoop(true);
  // The volume set here, before the first frame, becomes the loudest the roll can get: full spin
  // gives 0.5, not 1.
  rollSound.SetVolume(0.5f);
  roll._sound = Ref<AudioSource>(&rollSound);
  roll._pitchMin = 0.8f;
  roll._pitchMax = 1.2f;
  roll._layer = LayerBit(3);

  // The two touching pieces sit on opposite sides of the wall with their centres 1 apart, more
  // than the 0.5 at which they would meet each other.
  Object& sliding = Piece({-0.5f, 0, 0});
  auto& slide = sliding.AddComponent<CollisionSoundLoopedVolumeBasedVelocity>();
  AudioSource& slideSound = sliding.AddComponent<AudioSource>();
  slideSound.SetClip(Tone(2));
  slideSound.SetLoop(true);
  slide._sound = Ref<AudioSource>(&slideSound);
  slide._layer = LayerBit(3);
  slide._maxVelocity = 10;
  sliding.GetComponent<Body2D>()->SetSimulated(false);  // keeps its velocity in place

  Object& free = Piece({9, 9, 0});
  auto& hum = free.AddComponent<LoopedSoundBasedOnAngularVel>();
  // Unlike the other two components, this one is not handed its source; it works with the
  // AudioSource on its own object, which must be there before the first frame.
  AudioSource& humSound = free.AddComponent<AudioSource>();
  humSound.SetClip(Tone(2));
  hum._lowPassFilter = true;
  free.GetComponent<Body2D>()->SetSimulated(false);
  Frames(1);

  struct Row {
    float spin;
    Vec2 velocity;
    float rollVolume, rollPitch, slideVolume, humVolume, humCutoff;
  };
  // Spin counts without its sign and reaches full effect at 1000. At 500 the roll has volume 0.5 *
  // 0.5 = 0.25 and pitch 0.8 + 0.5 * 0.4 = 1.0, and the hum's cutoff is 1500 + 0.5 * 3500 = 3250;
  // at -2000 all are capped. The slide goes by the larger velocity component, not the length: (3,
  // -8) gives 8 / 10 = 0.8, where the length would give about 0.85.
  const Row rows[] = {
      {0, {0, 0}, 0, 0.8f, 0, 0, 1500},
      {500, {3, -8}, 0.25f, 1.0f, 0.8f, 0.5f, 3250},
      {-2000, {20, 1}, 0.5f, 1.2f, 1.0f, 1.0f, 5000},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.spin);
    spinning.GetComponent<Body2D>()->SetAngularVelocity(r.spin);
    sliding.GetComponent<Body2D>()->SetVelocity(r.velocity);
    free.GetComponent<Body2D>()->SetAngularVelocity(r.spin);
    Frames(2);
    EXPECT_TRUE(rollSound.isPlaying()) << "a loop plays while touching";
    EXPECT_NEAR(rollSound.volume(), r.rollVolume, 1e-5);
    EXPECT_NEAR(rollSound.pitch(), r.rollPitch, 1e-5);
    EXPECT_NEAR(slideSound.volume(), r.slideVolume, 1e-5);
    EXPECT_NEAR(humSound.volume(), r.humVolume, 1e-5);
    EXPECT_EQ(humSound.lowPassCutoff(), r.humCutoff);
  }
  // Well out of the wall's reach, so the contact ends though the body still spins.
  spinning.transform().SetPosition({5, 5, 0});
  Frames(2);
  EXPECT_FALSE(rollSound.isPlaying()) << "and stops when the touch ends";
}

TEST_F(EffectsTest, AnOccasionalSoundSkipsWhileItsSourceIsOffAndEndsAfterItsPlays) {
  ObjectRef o = engine->CreateObject("birds");
  ObjectRef speaker = engine->CreateObject("speaker", o.get());
  AudioSource& s = speaker->AddComponent<AudioSource>();
  s.SetClip(Tone(0.1));
  RandomIntervalSound& birds = o->AddComponent<RandomIntervalSound>();
  birds._sound = Ref<AudioSource>(&s);
  // Here _plays is the number of plays allowed, unlike the counter of the same name in
  // RandomSound; PlayCount() tells how many have been made.
  birds._plays = 2;
  ScriptedRandomSource& draws = Script();
  draws.QueueFloats({0.0f, 1.0f, 0.5f, 0.5f});  // pauses of 5, 10, 7.5 and 7.5 s
  Frames(1);                                    // starts: the first pause is drawn
  Seconds(4.9);
  EXPECT_EQ(birds.PlayCount(), 0);
  Seconds(0.2);
  EXPECT_EQ(birds.PlayCount(), 1);
  // Only the child with the source is switched off. The component sits on the parent, so its
  // pauses keep running.
  speaker->SetActive(false);
  // The 10 s pause drawn after the first play runs out in this wait. The skipped play still draws
  // the next pause, 7.5 s, which is why the second play comes only after the wait below.
  Seconds(10);
  EXPECT_EQ(birds.PlayCount(), 1) << "skipped while the source is off, and not counted";
  speaker->SetActive(true);
  Seconds(7.5);
  EXPECT_EQ(birds.PlayCount(), 2);
  EXPECT_FALSE(birds.enabled()) << "switched off after its plays";
  // Three of the four draws are used: at the start, after the first play and after the skipped
  // one. The second play is the last allowed, so no further pause is drawn.
  EXPECT_EQ(draws.FloatsLeft(), 1u);
}

}  // namespace
