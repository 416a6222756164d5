/*
 * Plays the power-ups in the loaded game scene and checks what a display offers, how its platforms
 * close after a choice, where a taken mod rides on the tail, and how its rule then shows in the
 * snake, the rooms and the exits. Tests usually load the game, grow the tail, take mods through
 * the manager's AddMod or a pickup's CharacterHit, and read the state back. Growing first matters:
 * without a free link a mod is marked enabled, but its instance and rule wait. That state sits on
 * the mod data assets, so loops over several cases load the scene again after each one.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <set>

#include "ModsFixture.hpp"
#include "mods/GoldPickupUponEnter.hpp"
#include "mods/ICurseChance.hpp"
#include "mods/LevelModManager.hpp"
#include "mods/UpgradeToast.hpp"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "run/DoorKey.hpp"
#include "snake/SnakeStats.hpp"
#include "snake/Splat.hpp"
#include "world/LevelStats.hpp"
#include "world/PressureElement.hpp"
#include "world/SuckToCharacter.hpp"
#include "world/UnstableWallElement.hpp"

namespace mods_test {
namespace {

using Direction = GenericControlScheme::Direction;

// Keeps the order of _platforms, so comparing with an expected list checks the left-to-right order
// as well as the spacing.
std::vector<float> PlatformXs(const CharacterModsDisplay& display) {
  std::vector<float> xs;
  for (const auto& p : display._platforms) xs.push_back(p->transform().localPosition().x);
  return xs;
}

// Collects into a set so that a mod offered twice shrinks the result below the number of
// platforms, which the caller compares. Needs a pickup on every platform, so call it before one is
// taken.
std::set<std::string> Offered(const CharacterModsDisplay& display) {
  std::set<std::string> names;
  for (const auto& p : display._platforms) names.insert(p->GetCharacterMod()->GetData()->ModName());
  return names;
}

class CharacterModsTest : public ModsFixture {};

// The expected positions are 3 units apart and centred on 0: three platforms stand at -3, 0 and 3,
// two at -1.5 and 1.5.
TEST_F(CharacterModsTest, ADisplayOffersUpToItsMaximumOfTheModsNotYetTakenInACentredRow) {
  struct Case {
    const char* what;
    std::vector<std::string> offers, taken;
    std::set<std::string> offered;
    std::vector<float> xs;
  } cases[] = {
      {"two of five taken: the other three",
       {"Crush", "SplatTrail", "KeyMagnet", "MoreOpenDoors", "DontGrowFromX"},
       {"SplatTrail", "MoreOpenDoors"},
       {"Crush", "KeyMagnet", "DontGrowFromX"},
       {-3, 0, 3}},
      {"more than the maximum: three of them",
       {"Crush", "SplatTrail", "KeyMagnet", "MoreOpenDoors"},
       {},
       {},
       {-3, 0, 3}},
      {"two left: two, either side of the middle",
       {"Crush", "SplatTrail", "KeyMagnet"},
       {"KeyMagnet"},
       {"Crush", "SplatTrail"},
       {-1.5f, 1.5f}},
      {"all taken: nothing", {"Crush"}, {"Crush"}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadGame();
    // Taken before the display is placed, because the display picks its offers while it starts, in
    // the frame PlaceDisplay runs.
    for (const std::string& name : c.taken) Mods()->AddMod(*Data(name));
    CharacterModsDisplay& display = PlaceDisplay(c.offers);
    EXPECT_EQ(PlatformXs(display), c.xs);
    const std::set<std::string> offered = Offered(display);
    // An empty expectation means the case does not say which mods appear: with four candidates for
    // three places any three will do. When all are taken, the empty list of positions already
    // proves that nothing is offered.
    if (!c.offered.empty()) {
      EXPECT_EQ(offered, c.offered);
    }
    for (const std::string& name : c.taken) EXPECT_FALSE(offered.count(name)) << name << " was taken";
    EXPECT_EQ(offered.size(), display._platforms.size()) << "no mod is offered twice";
    engine->LoadScene(content::kGameScene);  // the next case starts a new run
    Frames(2);
  }
}

TEST_F(CharacterModsTest, TakingOneClosesTheOthersOneAfterAnotherAndTheirPickupsIgnoreTheHead) {
  LoadGame();
  CharacterModsDisplay& display = PlaceDisplay({"Crush", "SplatTrail", "KeyMagnet"});
  ASSERT_EQ(display._platforms.size(), 3u);
  CharacterModsPlatform* platforms[3] = {display._platforms[0].get(), display._platforms[1].get(),
                                         display._platforms[2].get()};
  CharacterModPickup* first = platforms[0]->GetCharacterMod();
  CharacterModPickup* last = platforms[2]->GetCharacterMod();
  // Read before the hit, since this platform has no pickup to ask a frame later. The data asset
  // outlives the pickup.
  CharacterModData* taken = platforms[1]->GetCharacterMod()->GetData();
  // The hole's x scale tells how far it is open, with 0 for closed.
  auto holeScale = [&](int i) { return platforms[i]->_hole->transform().localScale().x; };

  // Hitting the pickup directly, rather than steering into it, gives the delays below an exact
  // starting point.
  platforms[1]->GetCharacterMod()->CharacterHit(*mover);
  EXPECT_TRUE(taken->isEnabled);
  EXPECT_TRUE(display.IsClosed());
  EXPECT_TRUE(first->IsHidden() && last->IsHidden()) << "hidden at once, before their delays";
  Frames(1);
  EXPECT_EQ(platforms[1]->GetCharacterMod(), nullptr) << "the taken pickup is gone";

  // A hidden pickup ignores the head.
  first->CharacterHit(*mover);
  EXPECT_FALSE(first->IsCollected());
  EXPECT_FALSE(first->GetData()->isEnabled);
  EXPECT_EQ(Mods()->GetActiveCharacterMods().size(), 1u);

  // With the frame above, a little over 0.15 s have passed since the hit: platforms 0 and 1 are
  // past their delays of 0 and 0.1 s, platform 2 still waits for 0.2 s. The next 0.1 s takes it
  // past that.
  Seconds(0.15);  // platform i starts closing after 0.1 s x i
  EXPECT_GT(holeScale(0), 0);
  EXPECT_GT(holeScale(1), 0) << "the taken platform's hole opens too";
  EXPECT_EQ(holeScale(2), 0);
  Seconds(0.1);
  EXPECT_GT(holeScale(2), 0);
  // The sum is 2.1 s and starts with the last platform's delay. About 2.25 s have passed since the
  // hit when this wait ends.
  Seconds(2.0);  // 0.2 + 0.7 + 0.7 + 0.5 s: all closed again
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(holeScale(i), 0, 1e-4) << i;
  ASSERT_NE(platforms[0]->GetCharacterMod(), nullptr) << "a sunk pickup stays, hidden";
  EXPECT_NEAR(platforms[0]->GetCharacterMod()->pickup->color().a, 0, 1e-4);
  EXPECT_LT(platforms[0]->GetCharacterMod()->pickup->transform().localPosition().y, -0.7f);

  // The room built again after its release offers nothing where the snake chose; elsewhere it does.
  engine->Destroy(&display.object());
  Frames(1);
  // Stands in the same room at the same default position as the destroyed display, so the earlier
  // choice still applies to it. The one at {0, -3, 0} counts as a new display and offers 2, the
  // three mods less the one taken.
  CharacterModsDisplay& again = PlaceDisplay({"Crush", "SplatTrail", "KeyMagnet"});
  EXPECT_TRUE(again.IsClosed());
  EXPECT_TRUE(again._platforms.empty());
  EXPECT_EQ(PlaceDisplay({"Crush", "SplatTrail", "KeyMagnet"}, {0, -3, 0})._platforms.size(), 2u);
}

TEST_F(CharacterModsTest, ATakenModRidesOnTheFirstFreeLinkAndAppliesItsRuleOnce) {
  LoadGame();
  GrowTail(2);
  CharacterModData& speed = *Data("PermaModifySpeed");
  CharacterModData& crush = *Data("Crush");
  Mods()->AddMod(speed);
  Mods()->AddMod(crush);
  Mods()->AddMod(speed);  // a second take changes nothing
  const std::vector<SnakeTailLink*> links = Tail()->GetTailSegments();
  EXPECT_EQ(ModOn(*links[0]), speed.currentInstantiatedMod.get());
  EXPECT_EQ(ModOn(*links[1]), crush.currentInstantiatedMod.get());
  // One application gives 0.25; if the second take had counted, this would read 0.5.
  EXPECT_FLOAT_EQ(mover->GetSnakeStats()->GetSpeedModifier(), 0.25f);
  EXPECT_TRUE(mover->IsCrusher());
  EXPECT_EQ(Mods()->GetActiveCharacterMods(), (std::vector<CharacterModData*>{&speed, &crush}));

  // A link hidden outside the active room hides the mod riding on it, whenever the mod came.
  plat::SpriteRenderer* riding =
      speed.currentInstantiatedMod->object().GetComponentsInChildren<plat::SpriteRenderer>().front();
  ASSERT_NE(riding, nullptr);
  links[0]->tailGraphic->SetEnabled(false);
  // The mod follows its link's graphic during the frame, so each change needs one before it can be
  // checked.
  Frames(1);
  EXPECT_FALSE(riding->enabled());
  links[0]->tailGraphic->SetEnabled(true);
  Frames(1);
  EXPECT_TRUE(riding->enabled());

  // The toast names the last one taken; a pause hides it.
  UpgradeToast* toast = Mods()->GetUpgradeToast();
  ASSERT_NE(toast, nullptr);
  Frames(1);
  // Speed was passed to AddMod after Crush, but as a repeat, so the toast still names Crush.
  EXPECT_EQ(toast->upgradeName->text(), "Crusher");
  EXPECT_EQ(toast->description->text(), "Break through cracked walls instead of crashing into them.");
  run->PauseGame();
  // The manager lets go of the toast at once while the toast itself is still closing, which is why
  // the pointer fetched earlier is used for the next check.
  EXPECT_EQ(Mods()->GetUpgradeToast(), nullptr);
  EXPECT_TRUE(toast->IsClosing());
}

TEST_F(CharacterModsTest, AModWithNoFreeLinkWaitsForTheNextNewLink) {
  struct Case {
    const char* what;
    int linksFirst;        // links grown before the take
    bool firstTakesALink;  // a mod taken first occupies them
  } cases[] = {{"an empty tail", 0, false}, {"every link carrying one", 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadGame();
    if (c.linksFirst > 0) GrowTail(c.linksFirst);
    if (c.firstTakesALink) Mods()->AddMod(*Data("SplatTrail"));
    // Also the index of the next link to grow: with 1 link now, the new one is segment 1.
    const int links = Tail()->GetLinkCount();
    CharacterModData& speed = *Data("PermaModifySpeed");
    Mods()->AddMod(speed);
    EXPECT_TRUE(speed.isEnabled);
    EXPECT_FALSE(speed.currentInstantiatedMod) << "nothing to ride on yet";
    EXPECT_FLOAT_EQ(mover->GetSnakeStats()->GetSpeedModifier(), 0) << "the rule waits with the mod";
    // With links already grown the snake is moving; only the empty-tail case still has to start
    // the run.
    if (links == 0) Steer(Direction::UP);
    ASSERT_TRUE(RunUntil([&] { return Tail()->GetLinkCount() > links; }, 600));
    const SnakeTailLink* fresh = Tail()->GetTailSegments()[static_cast<std::size_t>(links)];
    EXPECT_EQ(ModOn(*fresh), speed.currentInstantiatedMod.get());
    EXPECT_FLOAT_EQ(mover->GetSnakeStats()->GetSpeedModifier(), 0.25f);
    engine->LoadScene(content::kGameScene);
    Frames(2);
    EXPECT_FALSE(speed.isEnabled) << "a new run starts with no mods";
  }
}

TEST_F(CharacterModsTest, AfterAReviveTheModsRideAgainInTheOrderTakenWithoutAddingTheirRulesAgain) {
  LoadGame();
  GrowTail(2);
  CharacterModData& speed = *Data("PermaModifySpeed");
  CharacterModData& crush = *Data("Crush");
  Mods()->AddMod(speed);
  Mods()->AddMod(crush);
  // No turn follows, so the snake runs on to the left until it dies.
  Steer(Direction::LEFT);
  ASSERT_TRUE(RunUntil([&] { return mover->IsDead(); }, 600));
  Frames(2);
  run->Revive();
  ASSERT_TRUE(RunUntil([&] { return !mover->IsDead(); }, 600)) << "the revive routine ends";
  // Both references must be empty before the tail grows again, or the checks below could match the
  // instances from before the death.
  ASSERT_TRUE(RunUntil([&] { return !speed.currentInstantiatedMod && !crush.currentInstantiatedMod; }, 300))
      << "the old links go, and their mods with them";
  Steer(Direction::UP);
  ASSERT_TRUE(RunUntil([&] { return Tail()->GetLinkCount() >= 2; }, 1200));
  const std::vector<SnakeTailLink*> links = Tail()->GetTailSegments();
  EXPECT_EQ(ModOn(*links[0]), speed.currentInstantiatedMod.get());
  EXPECT_EQ(ModOn(*links[1]), crush.currentInstantiatedMod.get());
  // The modifier added before the death is still there, so riding again must not add another 0.25.
  EXPECT_FLOAT_EQ(mover->GetSnakeStats()->GetSpeedModifier(), 0.25f) << "applied once per run";
  EXPECT_TRUE(mover->IsCrusher());
}

TEST_F(CharacterModsTest, EachRuleOfTheSnakeChangesWhenItsModIsTaken) {
  struct Case {
    const char* mod;
    // Runs both before and after the take, so it has to give an answer either way and leave
    // nothing behind.
    std::function<bool()> inEffect;
  } cases[] = {
      {"Crush", [this] { return mover->IsCrusher(); }},
      {"DontGrowFromX", [this] { return Tail()->GetGrowRate() == 0.5f; }},
      {"PermaModifySpeed", [this] { return mover->GetSnakeStats()->GetSpeedMultiplier() == 1.25f; }},
      {"SplatTrail",
       [this] {
         const int moves = 2;  // a splat at every move start from now on
         int started = 0;
         mover->OnNewMoveStarted.Subscribe(plat::Owner::Process(), plat::ListenerKey("test"), [&] { ++started; });
         RunUntil([&] { return started >= moves; }, 300);
         // The listener writes to a local counter, so it must be gone before this function
         // returns. Owner and key have to match those used to subscribe.
         mover->OnNewMoveStarted.Unsubscribe(plat::Owner::Process(), plat::ListenerKey("test"));
         return plat::FindAll<Splat>().size() >= static_cast<std::size_t>(moves);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mod);
    LoadGame();
    // One free link lets the mod ride at once, so its rule can be checked right after AddMod.
    GrowTail(1);
    EXPECT_FALSE(c.inEffect()) << "not before";
    Mods()->AddMod(*Data(c.mod));
    EXPECT_TRUE(c.inEffect());
    engine->LoadScene(content::kGameScene);
    Frames(2);
  }
}

TEST_F(CharacterModsTest, CrushBreaksAnUnstableWallInsteadOfDying) {
  for (bool crusher : {false, true}) {
    SCOPED_TRACE(crusher ? "with Crush" : "without");
    LoadGame();
    GrowTail(1);
    if (crusher) Mods()->AddMod(*Data("Crush"));
    plat::ObjectRef wall =
        plat::Spawn(engine->LoadTemplate("elements/UnstableWall"), {2, 2, 0}, {}, &StartRoom()->object());
    UnstableWallElement* element = wall->GetComponent<UnstableWallElement>();
    ASSERT_NE(element, nullptr);
    element->CharacterHit(*mover);
    // Exactly one of two things happens: without Crush the head dies and the wall is not marked
    // hit, with it the reverse.
    EXPECT_EQ(mover->IsDead(), !crusher);
    EXPECT_EQ(element->hit, crusher);
    engine->LoadScene(content::kGameScene);
    Frames(2);
  }
}

TEST_F(CharacterModsTest, TheKeyMagnetPullsANearbyKeyToTheHeadOnce) {
  LoadGame();
  GrowTail(1);
  Mods()->AddMod(*Data("KeyMagnet"));
  const plat::Vec3 link = Tail()->GetTailSegments()[0]->transform().position();
  plat::ObjectRef keyObject =
      plat::Spawn(engine->LoadTemplate("objects/Key"), {link.x + 2, link.y, 0}, {}, &StartRoom()->object());
  // A Ref turns empty when the key is destroyed, which is how the wait below notices that it was
  // collected.
  plat::Ref<DoorKey> key(keyObject->GetComponent<DoorKey>());
  ASSERT_TRUE(RunUntil([&] { return keyObject->GetComponent<SuckToCharacter>() != nullptr; }, 10));
  ASSERT_TRUE(RunUntil([&] { return !key; }, 120)) << "the pulled key reaches the head and is collected";
  EXPECT_EQ(StartRoom()->GetKeyCollection().GetNumberOfAvailableKeys(), 0) << "it counts for the room";

  // Its reach does not press a plate that nothing of the snake lies on.
  const plat::Vec3 now = Tail()->GetTailSegments()[0]->transform().position();
  // The plate lies 2 units from the link, as far as the key that was pulled, but on the other
  // side. The link's position is read anew because the snake has moved since.
  PressureElement* plate =
      plat::Spawn(engine->LoadTemplate("elements/PressurePlate"), {now.x - 2, now.y, 0}, {}, &StartRoom()->object())
          ->GetComponent<PressureElement>();
  ASSERT_NE(plate, nullptr);
  Frames(2);
  EXPECT_FALSE(plate->CheckOverLap());
}

TEST_F(CharacterModsTest, GoldPickupUponEnterFliesOneKeyOfARoomToTheHeadOnlyOnTheFirstEntry) {
  LoadGame();
  GrowTail(1);
  CharacterModData& gold = *Data("GoldPickupUponEnter");
  Mods()->AddMod(gold);
  auto* mod = dynamic_cast<GoldPickupUponEnter*>(gold.currentInstantiatedMod.get());
  ASSERT_NE(mod, nullptr);
  LevelSegment& room = *StartRoom();
  auto spawnKey = [&](plat::Vec3 at) {
    return plat::Ref<DoorKey>(
        plat::Spawn(engine->LoadTemplate("objects/Key"), at, {}, &room.object())->GetComponent<DoorKey>());
  };
  // The start room was entered before the mod was taken, so it is still new to the mod.
  plat::Ref<DoorKey> key = spawnKey({-3, -3, 0});
  Frames(1);
  mod->EnterSegment(room);
  Seconds(1.0);
  ASSERT_TRUE(key) << "it shakes for a second first";
  ASSERT_TRUE(RunUntil([&] { return !key; }, 60)) << "then flies into the head within 0.4 s";

  plat::Ref<DoorKey> second = spawnKey({3, -3, 0});
  Frames(1);
  mod->EnterSegment(room);
  // Longer than the shake of 1 s and the flight of 0.4 s together, so a key still there was never
  // picked.
  Seconds(2.0);
  EXPECT_TRUE(second) << "a room met before gives nothing";
  // The rooms met are kept on the data asset under their map position, not on the instance riding
  // the link.
  EXPECT_TRUE(gold.roomsSeen.count(room.mapPos.Key()));

  // The flight: at the start of the countdown the key is where it was, at its end in the head.
  const plat::Vec3 start{4, 2, 0}, head{0, 0, 0};
  EXPECT_EQ(GoldPickupUponEnter::FlightPosition(start, head, GoldPickupUponEnter::kFlightTime), start);
  EXPECT_EQ(GoldPickupUponEnter::FlightPosition(start, head, 0), head);
}

// Has just the event that AddLockedDoorway needs from a doorway, so exits can be added without
// building rooms.
struct FakeDoorway {
  plat::Event<> OnUsed;
};

TEST_F(CharacterModsTest, MoreOpenDoorsKeepsDoorwaysUntilMoreThanFourteenExitsAreUnused) {
  LoadGame();
  GrowTail(1);
  LevelStats* stats = LevelManager::script()->GetStats();
  ASSERT_NE(stats, nullptr);
  Mods()->AddMod(*Data("MoreOpenDoors"));
  EXPECT_FLOAT_EQ(stats->GetMinNumberOfExitsMultiplier(), 2);
  // The loop below can only add exits; starting above 14 would skip the case that must still
  // refuse.
  ASSERT_LE(stats->GetUnusedExits(), 14) << "the start leaves room for the boundary";
  // Held by pointer so that the doorways handed to the stats keep their addresses when the vector
  // grows.
  std::vector<std::unique_ptr<FakeDoorway>> doorways;
  for (int unused : {14, 15, 20}) {
    while (stats->GetUnusedExits() < unused) {
      doorways.push_back(std::make_unique<FakeDoorway>());
      stats->AddLockedDoorway(*doorways.back());
    }
    EXPECT_EQ(stats->CanRemoveDoors(), unused > 14) << unused << " unused exits";
  }
}

TEST_F(CharacterModsTest, ModifyCurseChanceReachesWhoeverDecidesTheCurses) {
  LoadGame();
  GrowTail(1);
  // The game scene's curse manager is the one that decides.
  plat::Ref<plat::Component> curses = plat::FindImplementer<ICurseChance>();
  // The search goes by interface, so the cast makes sure that the implementer found is the curse
  // manager.
  ASSERT_NE(dynamic_cast<LevelModManager*>(curses.get()), nullptr);
  Mods()->AddMod(*Data("ModifyCurseChance"));
  // The mod takes 0.2 off a modifier of 1. A base chance of 0.2 then becomes 0.2 x 0.8 = 0.16.
  EXPECT_FLOAT_EQ(LevelModManager::script()->GetChanceModifier(), 0.8f);
}

}  // namespace
}  // namespace mods_test
