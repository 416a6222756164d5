#pragma once
// Holds the catalogue of the game scene and chooses the next room by chance, difficulty, rarity,
// distance and quarantine (the draw comes from SeededRandom). The level manager's cache asks it
// well before the snake reaches a new doorway.
#include <vector>

#include "frame/Grid.hpp"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class LevelStats;
class RoomCatalogue;
class RoomData;

class LevelRandomizer : public plat::Component {
 public:
  // A new game scene: every room of the catalogue starts out free and unused.
  void OnCreate() override;

  // Takes the catalogue's lists and quarantine (and resets their rooms, as at creation).
  void SetCatalogue(const RoomCatalogue& catalogue);
  void SetRooms(std::vector<RoomData*> startSegments, std::vector<RoomData*> segments);
  void SetQuarantine(int quarantine) { _quarantine = quarantine; }
  int GetQuarantine() const { return _quarantine; }

  // Chooses among `rooms` by chance (quarantine, chance line, draw). A chosen room is put in
  // quarantine and counted. When the chance line is empty the choice falls back, with a warning, to
  // the least recently used room that has a chance, then to the least recently used room that may
  // follow at all, then to a start room; none only when there is no room at all.
  RoomData* GetRandomSegmentByChanceMethod(const std::vector<RoomData*>& rooms, const LevelStats& stats, Cell mapPos);
  // Every room of the catalogue that is in quarantine loses one choice of it.
  void QuarantineDecay();
  // The next room: a choice among the catalogue, then the quarantine decay.
  RoomData* GetRandomSegment(const LevelStats& stats, Cell mapPos);
  // A room a run may start in, drawn uniformly with the engine's generator; none (logged) when the
  // catalogue has no start room.
  RoomData* GetStartSegment();

  const std::vector<RoomData*>& GetAllSegments() const { return _segments; }
  const std::vector<RoomData*>& GetStartSegments() const { return _startsegments; }
  int GetNumberOfAddedSegments() const { return _addedSegments; }

 private:
  RoomData* ChooseByChance(const std::vector<RoomData*>& rooms, const LevelStats& stats, Cell mapPos);
  RoomData* ChooseFallback(const std::vector<RoomData*>& rooms, const LevelStats& stats, Cell mapPos);
  void Choose(RoomData& room);
  void ResetRooms();
  void Validate();

  std::vector<RoomData*> _startsegments;
  std::vector<RoomData*> _segments;
  int _quarantine = 10;
  int _addedSegments = 0;
};
