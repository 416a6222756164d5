#pragma once
// The map of rooms of the current run. It places the start room; whenever the snake leaves the active
// room through a doorway it finds or creates the room behind it, makes it the active room, brings the
// snake in through the facing doorway and lets the camera glide there; the room left behind goes to
// sleep once the camera has arrived. One per game scene.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/StaticInstance.hpp"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Routine.h"
#include "presentation/IRoomSwitches.hpp"
#include "snake/IActiveRoomLookup.hpp"
#include "snake/ISnakeLevel.hpp"
#include "world/LevelSegment.hpp"

class CameraTarget;
class Doorway;
class LevelManagerLevelCaching;
class LevelManagerSettings;
class LevelRandomizer;
class LevelStats;
class SnakeMover;

class LevelManager : public StaticInstance<LevelManager>,
                     public IActiveRoomLookup,
                     public IRoomSwitches,
                     public ISnakeLevel {
 public:
  // Starts after the listeners that subscribe at their own start (music, curses, score sound), so they
  // hear the start room's switch.
  static constexpr int kStartPriority = 100;
  // A snake waiting this long at a doorway for a room means no room can be loaded: said once.
  static constexpr double kWaitReportSeconds = 3.0;

  plat::Ref<plat::Component> _gameManager;  // the run's manager; optional
  plat::Ref<LevelRandomizer> _levelRandomizer;
  plat::Ref<LevelManagerLevelCaching> _caching;
  plat::Ref<LevelStats> _stats;
  plat::Ref<CameraTarget> _cameraTarget;
  plat::Ref<SnakeMover> _snakeMover;          // found in the scene when not set
  LevelManagerSettings* _settings = nullptr;  // none: the default spacing

  plat::Event<LevelSegment*> OnCreatedLevel;   // once per newly created room
  plat::Event<LevelSegment*> OnSwitchedLevel;  // every time a room becomes active
  plat::Event<LevelSegment*>& RoomSwitches() override { return OnSwitchedLevel; }
  const RoomGeneratorSettings* RoomKindOf(const LevelSegment& room) const override;
  // No room is held by a curse until curses exist.
  bool IsRoomCursed(const LevelSegment&) const override { return false; }
  plat::Event<LevelSegment*>& RoomCreated() override { return OnCreatedLevel; }
  RevivePosition GetFirstRevivePosition(const LevelSegment& room) const override;
  plat::Object* GetActiveRoomObject() const override;

  void OnCreate() override;
  int StartPriority() const override { return kStartPriority; }
  void OnStart() override;
  void OnDestroy() override;

  void OnUseDoorway(Doorway* exitDoorway);
  // Starts the switch routine: without a doorway it places the start room.
  void SwitchLevel(Doorway* exitDoorway);
  void OnCameraMoveDone();
  void LevelCreated(LevelSegment& segment);

  LevelSegment* InstantiateSegment(const plat::TemplateRef& segmentTemplate, Cell mapPos);
  void SetInstantiatedSegment(LevelSegment& segmentInstance, Cell mapPos);
  LevelSegment* GetInstantiatedSegment(Cell mapPos) const;

  LevelSegment* GetActiveLevelSegment() const;
  LevelSegment* GetPreviouslyActiveLevelSegment() const;
  LevelSegment* GetSegmentToLeave() const;
  LevelRandomizer* GetLevelRandimizer() const;
  LevelStats* GetStats() const;
  LevelManagerLevelCaching* GetCaching() const;
  SnakeMover* GetSnakeMover() const;
  Cell GetMapPos() const { return _mapPos; }
  int GetLevelSpacing() const;
  // Every room built now, by map key (rooms released far behind are not built).
  std::vector<LevelSegment*> GetAllSegments() const;
  // Rooms further than this many map steps (up, down, left, right) from the active room are
  // released once asleep: no switch reaches them in one go, nor does the camera see them.
  static constexpr int kKeepSteps = 2;
  // The rooms released far behind, by map position: built again the same when the snake comes back.
  const std::map<Cell, LevelSegment::Memo>& GetReleasedRooms() const { return _released; }
  const LevelSegment::Memo* GetReleasedRoom(Cell mapPos) const;
  // Every room on the map, built or released.
  std::size_t GetRoomCount() const { return _segments.size() + _released.size(); }
  // A new room turned the doorway of a released neighbour facing it into wall: it is remembered so.
  void TakeOutReleasedDoorway(Cell mapPos, Direction direction);
  bool IsSwitching() const { return plat::IsRunning(_switchRoutine); }

  // Development: replaces the active room with the next cached room (and variant) at the same place
  // and puts the snake on its floor cell nearest the centre, waiting for input. False when there is
  // no active room or nothing is cached yet.
  bool ReplaceActiveRoom();

  bool HasActiveRoom() const override { return GetActiveLevelSegment() != nullptr; }
  LevelElement* GetElementInActiveRoom(Cell worldCell) const override;

  nlohmann::json DumpState() const;

 private:
  plat::Task SwitchLevelRoutine(bool withDoorway, std::weak_ptr<Doorway> exitDoorway);
  plat::TemplateRef StartTemplate();
  // Whether a room template has door cells on the edge on the side `side` (a unit direction).
  bool HasDoorOnEdge(const plat::TemplateRef& segmentTemplate, Direction side);
  void Activate(LevelSegment& room);
  void RaiseSwitched(LevelSegment& room, bool created);
  void ReleaseFarRooms();
  LevelSegment* RebuildSegment(Cell mapPos);

  std::map<Cell, plat::Ref<LevelSegment>> _segments;
  Cell _mapPos{};
  plat::Ref<LevelSegment> _activeLevelSegment, _previousLevelSegment, _segmentToLeave;
  plat::RoutineHandle _switchRoutine;
  std::map<std::string, int> _doorEdges;                  // template name -> sides with door cells (bit mask)
  std::map<Cell, std::vector<plat::ObjectRef>> _spawned;  // each built room's objects as spawned, pre-order
  std::map<Cell, LevelSegment::Memo> _released;
};
