#pragma once
// One room placed on the map of the run. On its first visit it registers its elements by cell and by
// class, groups its door cells into doorways, matches them against the rooms already around it and
// turns into wall those that would lead into a wall or that chance removes. It opens its doorways
// when its keys are collected (subclasses: at once) and raises first-visit, enter and leave events.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Grid.hpp"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "snake/LevelElement.hpp"
#include "world/Doorway.hpp"
#include "world/KeyCollection.hpp"
#include "world/SurroundingTileData.hpp"

namespace plat {
class FieldReader;
}
class LevelManager;
class LevelStats;
class ReviveGroundIndicator;
class RoomGenerator;
class RoomGeneratorSettings;
class StaticElement;

class LevelSegment : public plat::Component {
 public:
  // The exact class names the registries use for the cells that matter to doorways.
  static constexpr std::string_view kWallClass = "WallElement";
  static constexpr std::string_view kDoorClass = "DoorwayElement";

  // An axis-aligned box in world units around the room's origin (the camera reads extents.y).
  struct Bounds {
    plat::Vec3 center{};
    plat::Vec3 extents{};
  };

  plat::Event<> OnFirstVisit, OnEnter, OnLeave;

  // What the map of rooms keeps of a room it releases far behind the snake, to build it again the
  // same: its template (which names the variant), its doorways (those turned into wall are absent)
  // and which objects of its copy are gone (collected keys and pickups among them).
  struct Memo {
    struct DoorwayState {
      Cell cell;  // its lowest cell: the template groups the same doorways every time
      Direction direction = Direction::NONE;
      bool open = false;
      std::uint64_t parkedExit = 0;  // its count as an unused exit (LevelStats), 0 when none
      std::vector<Cell> cells;
    };
    std::string templateName;
    bool visited = false;
    int keysLeft = 0;
    std::vector<DoorwayState> doorways;    // in the room's order
    std::vector<std::size_t> goneObjects;  // pre-order indices in the copy as spawned
    // The first doorway facing that way, as GetDoorFromDirection finds it; none when there is none.
    DoorwayState* Facing(Direction direction);
    const DoorwayState* Facing(Direction direction) const;
  };

  Bounds bounds;  // authored; half the room's size when the template has none
  Cell mapPos{};  // the room's cell on the map of rooms; set by the level manager
  plat::Ref<LevelManager> levelManager;
  plat::Ref<ReviveGroundIndicator> reviveIndicator;  // the first room's revive spot

  LevelSegment();
  ~LevelSegment() override;

  void OnCreate() override;
  // In slot order: the clean-up when the room object is destroyed, then the room's own steps.
  void OnDestroy() override;
  virtual void OnAllKeysCollected();
  virtual void Enter();
  virtual void Leave();
  virtual void SetupDoors();

  void FirstVisit();
  bool IsFirstVisit() const { return _firstVisit; }
  // The memo of this room for its release; `spawned` is the copy's objects in pre-order as spawned.
  // Its unused exits are parked with `stats`.
  Memo MakeMemo(const std::vector<plat::ObjectRef>& spawned, LevelStats* stats);
  // Brings a fresh copy to the state in the memo, without drawing from the game's generators'
  // sequence of the first visit (no doorway is removed by chance, nothing is raised but the
  // walls' own set-up).
  void Restore(const Memo& memo, const std::vector<plat::ObjectRef>& spawned, LevelStats* stats);

  // Doorways.
  bool ShouldRemoveDoorway(Doorway& doorway);
  // Turns the doorway's cells into wall, re-sprites the walls beside it, gives the new walls and their
  // neighbours the faces and shadows built walls have there, and drops it from the list.
  // When the room next door has the facing doorway, closed, that one becomes wall too: no doorway
  // may lead into a wall. False (logged) when the room type's settings cannot make walls; the
  // doorway then stays, closed.
  bool ConvertDoorToWall(Doorway& doorToReplace);
  void CreateDoorGroundGraphics(Doorway& door);
  LevelElement* GetDoorNeighborWall(const LevelElement& door) const;
  SurroundingTileData GetLevelElementReplacementTileData(const LevelElement& element) const;
  bool IsWall(int xPos, int yPos) const;
  bool IsWallOrDoor(int xPos, int yPos) const;
  std::shared_ptr<Doorway> GetDoorFromDirection(Direction direction) const;
  const std::vector<std::shared_ptr<Doorway>>& GetDoorList() const { return _doorways; }
  std::vector<std::shared_ptr<Doorway>> GetLockedDoors() const;
  bool AreAllDoorsOpened() const;
  void OpenAllDoors(bool instant);

  // Neighbours on the level manager's map, or none.
  LevelSegment* GetSegmentToTheLeft() const;
  LevelSegment* GetSegmentToTheRight() const;
  LevelSegment* GetSegmentToAbove() const;
  LevelSegment* GetSegmentToBelow() const;
  LevelSegment* GetSegmentInDirection(Direction direction) const;

  // Registries.
  void AddElementsToDictionaries();
  void AddElement(LevelElement& element);
  void RemoveElement(LevelElement& element);
  LevelElement* GetElement(Cell cell) const;
  LevelElement* GetElement(int xPos, int yPos) const { return GetElement(Cell{xPos, yPos}); }
  // The element on the cell nearest a room position.
  LevelElement* GetElement(plat::Vec2 tilePos) const { return GetElement(Cell::Nearest(tilePos)); }
  LevelElement* GetElementFromGlobalPosition(plat::Vec2 worldPos) const;
  // The same for a whole world cell, with no rounding on the way.
  LevelElement* GetElementFromGlobalCell(Cell worldCell) const;
  // Registered elements of exactly that class, in registration order; empty when the room has none.
  std::vector<LevelElement*> GetElementsByType(std::string_view name) const;
  std::vector<LevelElement*> GetAllElementsByType(std::string_view name) const { return GetElementsByType(name); }
  std::vector<LevelElement*> GetAllElements() const;
  // The room template's element list.
  const std::vector<plat::Ref<LevelElement>>& GetAllLevelElements() const;

  // "x,y", as traces, dumps and logs name a cell.
  static std::string GetIdString(int xPos, int yPos) { return Cell{xPos, yPos}.Key(); }
  static std::string GetIdString(Cell cell) { return cell.Key(); }
  // The exact class name of an element as the registries key it.
  static const std::string& ClassNameOf(const LevelElement& element);

  KeyCollection& GetKeyCollection() { return *_keyCollection; }
  const KeyCollection& GetKeyCollection() const { return *_keyCollection; }
  plat::Component* GetLevelModEnabler() const { return _modEnabler.get(); }
  RoomGenerator* GetRoomGenerator() const;
  // The room type's settings, or none.
  RoomGeneratorSettings* GetSettings() const;
  // "x,y" of mapPos, and the template the room was copied from.
  std::string GetMapKey() const;
  std::string GetRoomName() const;

  // reviveIndicator {"ref"}, bounds {"center", "extents"}.
  void ReadFields(const plat::FieldReader& r);

 private:
  bool ReplaceDoorCells(Doorway& door);
  // Gives the wall the front face and shadows the room builder gives a wall on that cell: a face when
  // no wall or door lies below it, a shadow on each side without a wall. Faces are reused, made from
  // the settings' wallSide template when missing, and removed when no longer wanted.
  void RefreshWallFace(StaticElement& wall, const RoomGeneratorSettings& settings);
  // The neighbour's facing doorway of a doorway just turned into wall follows it.
  void TakeOutFacingDoorway(Doorway& facing);
  void ForgetIndicator(Doorway& door);
  void FindModEnabler();
  static Cell KeyCellOf(const Doorway& door);

  bool _firstVisit = true;
  plat::Ref<RoomGenerator> _roomGenerator;
  std::vector<std::shared_ptr<Doorway>> _doorways;
  std::map<Cell, plat::Ref<LevelElement>> _allByPosition;
  std::map<std::string, std::vector<plat::Ref<LevelElement>>, std::less<>> _allByType;
  plat::Ref<plat::Component> _modEnabler;
  std::unique_ptr<KeyCollection> _keyCollection;
};
