// What the player sees and hears when things happen in a room of the real game scene: the last key
// clears the room (its chime) and its doorways slide open (their sound, a puff at every door cell);
// doorways open on arrival stay quiet; the snake passing a doorway sounds; a grow token rises "+10"
// as a gem rises "+1".
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameSceneFixture.hpp"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"
#include "presentation/RandomSound.hpp"
#include "run/DoorKey.hpp"
#include "run/PickupUICountText.hpp"
#include "world/Doorway.hpp"
#include "world/LevelManager.hpp"
#include "world/LevelSegment.hpp"

using namespace run_test;

namespace {

// The level's cue sounds, by the names of their objects under the level's sounds.
const std::vector<std::string> kLevelCues{"Cleared", "Opened", "Left"};

class CuesTest : public GameSceneFixture {
 protected:
  // Pages through rooms (the level's development key) until a room with keys and closed doorways is
  // the active one.
  LevelSegment* KeyedRoom() {
    LevelManager* level = Find<LevelManager>();
    if (!level) return nullptr;
    const bool found = RunUntil(
        [&] {
          LevelSegment* room = level->GetActiveLevelSegment();
          if (room && room->GetKeyCollection().GetNumberOfAvailableKeys() > 0 && !room->AreAllDoorsOpened())
            return true;
          level->ReplaceActiveRoom();
          return false;
        },
        600);
    return found ? level->GetActiveLevelSegment() : nullptr;
  }
  // The level cues sounding now.
  std::vector<std::string> Sounding() const {
    std::vector<std::string> out;
    plat::Object* cues = Named("LevelSounds");
    for (const std::string& name : kLevelCues) {
      plat::Object* o = cues ? cues->FindChild(name) : nullptr;
      const RandomSound* sound = o ? o->GetComponent<RandomSound>() : nullptr;
      if (sound && !sound->_sounds.empty() && sound->_sounds[0]->isPlaying()) out.push_back(name);
    }
    return out;
  }
  static bool HasBurst(const plat::Object& door) {
    for (const std::unique_ptr<plat::Object>& child : door.children())
      if (child->name().find("DoorOpenBurst") != std::string::npos &&
          child->GetComponent<plat::ParticleSystem>()->isPlaying())
        return true;
    return false;
  }
  // How many door cells of the room puff, and of how many.
  static std::string Puffs(const LevelSegment& room) {
    int cells = 0, puffs = 0;
    for (const std::shared_ptr<Doorway>& d : room.GetDoorList())
      for (const plat::Ref<DoorwayElement>& e : d->GetDoorwayElements()) {
        ++cells;
        if (e && HasBurst(e->object())) ++puffs;
      }
    return std::to_string(puffs) + " of " + std::to_string(cells) + " door cells puff";
  }
  // The texts of the "+n" counters up now.
  std::vector<std::string> Counters() const {
    std::vector<std::string> out;
    for (const PickupUICountText* c : plat::FindAll<PickupUICountText>())
      if (const plat::Text* t = c->_text.get()) out.push_back(t->text());
    return out;
  }
  // A pickup from its template put under the head, which takes it as it touches it.
  void RunOver(const char* pickupTemplate, LevelSegment& room) {
    plat::ObjectRef o =
        plat::Spawn(engine->LoadTemplate(pickupTemplate), mover->transform().position(), {}, &room.object());
    ASSERT_TRUE(o) << pickupTemplate;
    Frames(2);
    EXPECT_FALSE(o) << pickupTemplate << " is still there";
  }
};

TEST_F(CuesTest, EachHappeningInARoomIsHeardAndSeen) {
  LoadGame();
  LevelSegment* start = Find<LevelManager>()->GetActiveLevelSegment();
  ASSERT_NE(start, nullptr);
  Frames(2);  // the start room opens all its doorways at once
  ASSERT_TRUE(start->AreAllDoorsOpened());
  EXPECT_EQ(Sounding(), std::vector<std::string>{}) << "doorways open on arrival are quiet";
  EXPECT_EQ(Puffs(*start).substr(0, 2), "0 ") << Puffs(*start);

  LevelSegment* room = KeyedRoom();
  ASSERT_NE(room, nullptr) << "no room with keys came up";
  Seconds(1.5);  // what the paging sounded is over
  ASSERT_EQ(Sounding(), std::vector<std::string>{});

  struct Case {
    const char* happening;
    std::function<void()> act;
    std::vector<std::string> heard;
    std::function<std::string()> seen;
    std::string expectedSeen;
  };
  const std::string allPuff = [&] {
    int cells = 0;
    for (const std::shared_ptr<Doorway>& d : room->GetDoorList())
      cells += static_cast<int>(d->GetDoorwayElements().size());
    return std::to_string(cells) + " of " + std::to_string(cells) + " door cells puff";
  }();
  const Case cases[] = {
      {"all keys but the last collected",
       [&] {
         std::vector<DoorKey*> keys = room->GetKeyCollection().GetAvailableKeys();
         for (std::size_t i = 0; i + 1 < keys.size(); ++i) keys[i]->CharacterHit(*mover);
       },
       {},
       [&] { return Puffs(*room).substr(0, 2); },
       "0 "},
      {"the last key collected",
       [&] { room->GetKeyCollection().GetAvailableKeys().back()->CharacterHit(*mover); },
       {"Cleared", "Opened"},
       [&] { return Puffs(*room); },
       allPuff},
      {"a grow token collected",
       [&] { RunOver("objects/GrowToken", *room); },
       {},
       [&] { return Counters().empty() ? std::string() : Counters().front(); },
       "+10"},
      {"a gem collected",
       [&] { RunOver("objects/GemToken", *room); },
       {},
       [&] { return Counters().empty() ? std::string() : Counters().front(); },
       "+1"},
      // Last: the snake goes on into the next room.
      {"the snake passing a doorway",
       [&] { room->GetDoorList().front()->GetDoorwayElements().front()->CharacterHit(*mover); },
       {"Left"},
       [] { return std::string(); },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.happening);
    c.act();
    EXPECT_EQ(Sounding(), c.heard);
    Frames(3);  // the counters and bursts made in the frame start in the next
    EXPECT_EQ(c.seen(), c.expectedSeen);
    Seconds(1.5);  // sounds and counters of this case are over
  }
}

}  // namespace
