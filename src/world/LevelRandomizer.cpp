#include "world/LevelRandomizer.hpp"

#include <algorithm>
#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "world/LevelStats.hpp"
#include "world/RoomCatalogue.hpp"
#include "world/RoomData.hpp"
#include "world/SeededRandom.hpp"

namespace {

// The room chosen longest ago among those that pass `eligible`: quarantines run down together, so
// the lowest one left belongs to the earliest choice. Ties go to the earlier room of the list.
RoomData* LeastRecentlyUsed(const std::vector<RoomData*>& rooms, const std::function<bool(const RoomData&)>& eligible) {
  RoomData* best = nullptr;
  for (RoomData* room : rooms)
    if (room && eligible(*room) && (!best || room->GetQuarantine() < best->GetQuarantine())) best = room;
  return best;
}

}  // namespace

void LevelRandomizer::OnCreate() { ResetRooms(); }

void LevelRandomizer::SetCatalogue(const RoomCatalogue& catalogue) {
  _quarantine = catalogue.quarantine;
  SetRooms(catalogue.startsegments, catalogue.segments);
}

void LevelRandomizer::SetRooms(std::vector<RoomData*> startSegments, std::vector<RoomData*> segments) {
  _startsegments = std::move(startSegments);
  _segments = std::move(segments);
  Validate();
  ResetRooms();
}

void LevelRandomizer::ResetRooms() {
  for (RoomData* room : _startsegments) room->ResetRoom();
  for (RoomData* room : _segments) room->ResetRoom();
  _addedSegments = 0;
}

void LevelRandomizer::Validate() {
  const auto dropped = std::erase(_startsegments, nullptr) + std::erase(_segments, nullptr);
  if (dropped > 0) plat::Log::Error("The room catalogue lists " + std::to_string(dropped) + " missing rooms; left out");
  if (_startsegments.empty()) plat::Log::Error("The room catalogue has no start room");
  const auto canFollow =
      std::count_if(_segments.begin(), _segments.end(), [](const RoomData* r) { return r->GetRarity() > 0; });
  // A chosen room sits out the next quarantine - 1 choices, so fewer rooms than the quarantine
  // cannot keep the chance line filled.
  if (canFollow < _quarantine)
    plat::Log::Warning("The room catalogue has " + std::to_string(canFollow) +
                       " rooms that can follow for a quarantine of " + std::to_string(_quarantine) +
                       "; some choices will reuse a room in quarantine");
}

RoomData* LevelRandomizer::GetRandomSegmentByChanceMethod(const std::vector<RoomData*>& rooms, const LevelStats& stats,
                                                          Cell mapPos) {
  if (RoomData* room = ChooseByChance(rooms, stats, mapPos)) return room;
  return ChooseFallback(rooms, stats, mapPos);
}

RoomData* LevelRandomizer::ChooseByChance(const std::vector<RoomData*>& rooms, const LevelStats& stats, Cell mapPos) {
  std::vector<RoomData*> candidates;
  float total = 0;
  for (RoomData* room : rooms) {
    if (!room || room->IsInQuarantine()) continue;
    const float chance = room->GetChance(_addedSegments, stats, mapPos);
    // Rooms without a chance take no part; a negative one (a rarity set below 0 in code) would run
    // the line backwards, so it counts as none.
    if (!(chance > 0)) continue;
    room->SetChanceSettings(total, total + chance);
    total += chance;
    candidates.push_back(room);
  }
  const float r = SeededRandom::Range(0.0f, total);
  if (candidates.empty()) return nullptr;
  // Both ends count, so a draw on a shared boundary goes to the earlier room.
  auto it = std::find_if(candidates.begin(), candidates.end(),
                         [r](const RoomData* c) { return c->GetChanceStart() <= r && r <= c->GetChanceEnd(); });
  RoomData* chosen = it != candidates.end() ? *it : candidates.back();
  Choose(*chosen);
  return chosen;
}

RoomData* LevelRandomizer::ChooseFallback(const std::vector<RoomData*>& rooms, const LevelStats& stats, Cell mapPos) {
  // The snake must never wait at a doorway for a room that cannot come: take the next best room.
  const int n = _addedSegments;
  if (RoomData* room = LeastRecentlyUsed(rooms, [&](const RoomData& r) { return r.GetChance(n, stats, mapPos) > 0; })) {
    plat::Log::Warning("No room can be chosen at choice " + std::to_string(n) +
                       ": every room with a chance is in quarantine; using the least recently used, '" +
                       room->GetLevelTextureName() + "'");
    Choose(*room);
    return room;
  }
  if (RoomData* room = LeastRecentlyUsed(rooms, [](const RoomData& r) { return r.GetRarity() > 0; })) {
    plat::Log::Warning("No room can be chosen at choice " + std::to_string(n) +
                       ": no room has a chance yet; using the least recently used room that may follow, '" +
                       room->GetLevelTextureName() + "'");
    Choose(*room);
    return room;
  }
  if (!_startsegments.empty()) {
    RoomData* start = GetStartSegment();
    plat::Log::Warning("No room can be chosen at choice " + std::to_string(n) +
                       ": no room may follow; using the start room '" + start->GetLevelTextureName() + "'");
    return start;
  }
  plat::Log::Error("No room can be chosen: the catalogue holds no room at all");
  return nullptr;
}

void LevelRandomizer::Choose(RoomData& room) {
  room.PutInQuarantine(_quarantine);
  ++_addedSegments;
}

void LevelRandomizer::QuarantineDecay() {
  for (RoomData* room : _segments)
    if (room && room->IsInQuarantine()) room->QuarantineDecay();
}

RoomData* LevelRandomizer::GetRandomSegment(const LevelStats& stats, Cell mapPos) {
  RoomData* room = GetRandomSegmentByChanceMethod(_segments, stats, mapPos);
  QuarantineDecay();
  return room;
}

RoomData* LevelRandomizer::GetStartSegment() {
  if (_startsegments.empty()) {
    plat::Log::Error("The room catalogue has no start room: no run can start");
    return nullptr;
  }
  const int i = plat::EngineRandom().Range(0, static_cast<int>(_startsegments.size()));
  return _startsegments[static_cast<std::size_t>(i)];
}
