#pragma once
// Shared by the catalogue and selection tests: rooms built in code, and small stand-ins for the
// room on the map and its doorways as the level statistics read them.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "world/LevelStats.hpp"
#include "world/RoomData.hpp"

// Named, so that other test files of world_tests may have stand-ins of their own.
namespace catalogue_fixture {

// A doorway: the statistics only listen to its first use.
struct FakeDoor {
  plat::Event<FakeDoor*> OnUsed;
  void Use() { OnUsed.Raise(this); }
};

struct FakeGenerator {
  RoomData* roomData = nullptr;
};

// A room placed on the map.
class FakeSegment : public plat::Component {
 public:
  Cell mapPos;
  FakeGenerator generator;
  std::vector<FakeDoor*> locked;
  FakeGenerator* GetRoomGenerator() { return &generator; }
  std::vector<FakeDoor*> GetLockedDoors() const { return locked; }
};

inline std::vector<RoomData::LevelMode> AllVariants() {
  std::vector<RoomData::LevelMode> modes;
  for (bool flipped : {false, true})
    for (int r = 0; r < 4; ++r) modes.emplace_back(static_cast<RoomData::RotationSpace>(r), flipped);
  return modes;
}

template <class T>
std::unique_ptr<T> MakeRoom(std::string texture, RoomData::Difficulty difficulty = RoomData::Difficulty::EASY,
                            float rarity = 1, std::vector<RoomData::LevelMode> modes = AllVariants()) {
  auto room = std::make_unique<T>();
  room->SetRoomTexture(std::move(texture));
  room->difficulty = difficulty;
  room->rarity = rarity;
  room->levelModes = std::move(modes);
  return room;
}

// An engine with the level statistics on the level manager's object, and rooms placed by hand.
class StatsFixture {
 public:
  StatsFixture() : stats(&engine.CreateObject("level")->AddComponent<LevelStats>()) {}

  FakeSegment& Place(RoomData* room, Cell mapPos, std::vector<FakeDoor*> locked = {}) {
    FakeSegment& s = engine.CreateObject("room")->AddComponent<FakeSegment>();
    s.mapPos = mapPos;
    s.generator.roomData = room;
    s.locked = std::move(locked);
    stats->CreatedRoom(s);
    return s;
  }

  plat::Engine engine;
  LevelStats* stats;
};

}  // namespace catalogue_fixture
