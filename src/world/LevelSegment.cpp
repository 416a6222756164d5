/*
 * Holds the running state of one room: its elements by cell and by class, its doorways, and its
 * keys. The first Enter registers the elements, then groups door cells into doorways and settles
 * each one against the room next door; later visits only raise the event. Lookups, wall tests and
 * door set-up read the registries, so they find nothing before that registration. MakeMemo reduces
 * a room to what changed in it, and Restore applies that to a freshly spawned copy without drawing
 * chances again. Turning a doorway into wall also updates the neighbour, built or remembered, so
 * both sides agree.
 */
#include "world/LevelSegment.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <typeindex>
#include <unordered_map>

#include "frame/Trace.hpp"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "world/IHaveReplaceableSprite.hpp"
#include "world/LevelManager.hpp"
#include "world/LevelStats.hpp"
#include "world/ReviveGroundIndicator.hpp"
#include "world/RoomData.hpp"
#include "world/RoomGenerator.hpp"
#include "world/RoomGeneratorSettings.hpp"
#include "world/StaticElement.hpp"
#include "world/TileData.hpp"
#include "world/TileMap.hpp"
#include "world/TileType.hpp"
#include "world/WallSide.hpp"

namespace {

// A null element gives false, so cells outside the room or with nothing on them count as neither
// wall nor door.
bool Is(const LevelElement* e, std::string_view className) { return e && LevelSegment::ClassNameOf(*e) == className; }

}  // namespace

// Created with the room and not on the first visit, because MakeMemo and OnDestroy use it for
// rooms that were never entered as well.
LevelSegment::LevelSegment() : _keyCollection(std::make_unique<KeyCollection>()) {}
LevelSegment::~LevelSegment() = default;

const std::string& LevelSegment::ClassNameOf(const LevelElement& element) {
  // Demangled once per class: registries and wall tests ask for it per cell.
  static std::unordered_map<std::type_index, std::string> names;
  // typeid on a reference to a polymorphic object gives its actual class, so a derived element
  // gets its own entry. The returned name stays valid as the map grows, since unordered_map does
  // not move its elements.
  const std::type_index type(typeid(element));
  auto it = names.find(type);
  if (it == names.end()) it = names.emplace(type, element.TypeName()).first;
  return it->second;
}

void LevelSegment::OnCreate() {
  _roomGenerator = plat::Ref<RoomGenerator>(object().GetComponent<RoomGenerator>());
  if (bounds.extents != plat::Vec3{}) return;
  // A room built without bounds: its own grid, centred on its origin.
  if (const RoomGenerator* g = _roomGenerator.get())
    for (const plat::Ref<LevelElement>& e : g->GetLevelElements())
      if (const LevelElement* element = e.get()) {
        // The first living element answers for the whole room. Extents are half sizes: a grid of
        // 20 by 12 gives 10 and 6.
        const plat::Vec2 size = element->GetGridSize();
        bounds.extents = {size.x / 2, size.y / 2, 0};
        break;
      }
}

RoomGenerator* LevelSegment::GetRoomGenerator() const { return _roomGenerator.get(); }

// Null when the room has no generator, the generator no room data, or the data no settings;
// callers have to check.
RoomGeneratorSettings* LevelSegment::GetSettings() const {
  const RoomGenerator* g = _roomGenerator.get();
  return g && g->roomData ? g->roomData->GetRoomGenerator() : nullptr;
}

std::string LevelSegment::GetMapKey() const { return GetIdString(mapPos); }
std::string LevelSegment::GetRoomName() const {
  const std::string& source = object().sourceTemplate();
  return source.empty() ? object().name() : source;
}

// --- Lifecycle --------------------------------------------------------------------------------------

void LevelSegment::OnDestroy() {
  _keyCollection->OnAllKeysCollected.Unsubscribe(this, &LevelSegment::OnAllKeysCollected);
  _keyCollection->Dispose();
}

void LevelSegment::Enter() {
  if (_firstVisit) {
    // Cleared before the set-up runs, so a listener that enters the room again from within it does
    // not start a second one. On a first visit OnFirstVisit is raised before OnEnter.
    _firstVisit = false;
    FirstVisit();
  }
  Trace::Write("OnEnter", {{"room", GetMapKey()}});
  OnEnter.Raise();
}

// The order matters: SetupDoors finds its door cells through the registries, so they are filled
// first, and OnFirstVisit comes last so that its listeners meet finished doorways.
void LevelSegment::FirstVisit() {
  _keyCollection->SetTraceName(GetMapKey());
  AddElementsToDictionaries();
  _keyCollection->OnAllKeysCollected.Subscribe(this, &LevelSegment::OnAllKeysCollected);
  FindModEnabler();
  SetupDoors();
  Trace::Write("OnFirstVisit", {{"room", GetMapKey()}});
  OnFirstVisit.Raise();
}

// Goes by class name and looks only at the components on the room's own object, passing over one
// about to be destroyed. A reference already set is kept.
void LevelSegment::FindModEnabler() {
  if (!_modEnabler)
    for (const auto& c : object().components())
      if (c->TypeName() == "LevelModEnabler" && !c->IsPendingDestroy()) {
        _modEnabler = plat::Ref<plat::Component>(c.get());
        break;
      }
}

// --- Release and rebuild ----------------------------------------------------------------------------

LevelSegment::Memo::DoorwayState* LevelSegment::Memo::Facing(Direction direction) {
  for (DoorwayState& d : doorways)
    if (d.direction == direction) return &d;
  return nullptr;
}
const LevelSegment::Memo::DoorwayState* LevelSegment::Memo::Facing(Direction direction) const {
  // The other overload changes nothing itself, so the cast lets one search serve both.
  return const_cast<Memo*>(this)->Facing(direction);
}

// Names a doorway by the lowest of its cells, whatever order its elements are in. MakeMemo and
// Restore both use it, which is how a rebuilt doorway finds its remembered state although all its
// objects are new.
Cell LevelSegment::KeyCellOf(const Doorway& door) {
  std::optional<Cell> lowest;
  for (const plat::Ref<DoorwayElement>& e : door.GetDoorwayElements())
    if (const DoorwayElement* element = e.PeekUntilReleased()) {
      const Cell c{element->xPos, element->yPos};
      if (!lowest || c < *lowest) lowest = c;
    }
  return lowest.value_or(Cell{});
}

// Not a mere snapshot: locked doorways are parked in the statistics on the way, and Restore has to
// hand them back. `spawned` must list the room's objects in the order they were spawned.
LevelSegment::Memo LevelSegment::MakeMemo(const std::vector<plat::ObjectRef>& spawned, LevelStats* stats) {
  Memo m;
  m.templateName = object().sourceTemplate();
  m.visited = !_firstVisit;
  m.keysLeft = _keyCollection->GetNumberOfAvailableKeys();
  for (const std::shared_ptr<Doorway>& d : _doorways) {
    Memo::DoorwayState state;
    state.cell = KeyCellOf(*d);
    state.direction = d->GetDirection();
    state.open = d->IsOpen();
    // The number returned is what Restore passes back to reclaim the entry for the new doorway
    // object; 0 is noted when there are no statistics.
    state.parkedExit = stats ? stats->ParkLockedDoorway(*d) : 0;
    for (const plat::Ref<DoorwayElement>& e : d->GetDoorwayElements())
      if (const DoorwayElement* element = e.get()) state.cells.emplace_back(element->xPos, element->yPos);
    m.doorways.push_back(std::move(state));
  }
  // Objects are remembered by index, as a new copy of the template has new objects. If entries 1
  // and 3 of five are gone, the memo holds 1 and 3, and Restore destroys those two in the new
  // list.
  for (std::size_t i = 0; i < spawned.size(); ++i)
    if (!spawned[i].get()) m.goneObjects.push_back(i);
  return m;
}

// Does the work of FirstVisit for a room already visited, but takes the doorways from the memo
// instead of drawing chances, and raises no OnFirstVisit. A room never entered only loses its gone
// objects here; its first Enter does the rest.
void LevelSegment::Restore(const Memo& memo, const std::vector<plat::ObjectRef>& spawned, LevelStats* stats) {
  if (memo.visited) {
    _firstVisit = false;
    _keyCollection->SetTraceName(GetMapKey());
    AddElementsToDictionaries();
    _keyCollection->OnAllKeysCollected.Subscribe(this, &LevelSegment::OnAllKeysCollected);
    FindModEnabler();
    std::vector<DoorwayElement*> doors;
    for (LevelElement* e : GetElementsByType(kDoorClass))
      if (auto* door = dynamic_cast<DoorwayElement*>(e)) doors.push_back(door);
    _doorways = Doorway::GetConnectedElements(doors);
    // Advances only when the doorway stays. If the second of three becomes wall at index 1, the
    // third moves to index 1 and is handled next.
    for (std::size_t i = 0; i < _doorways.size();) {
      // A shared copy, because ReplaceDoorCells takes the doorway out of the list and it is still
      // needed for Destroy afterwards.
      const std::shared_ptr<Doorway> d = _doorways[i];
      d->levelSegment = plat::Ref<LevelSegment>(this);
      const Cell key = KeyCellOf(*d);
      const auto kept = std::find_if(memo.doorways.begin(), memo.doorways.end(),
                                     [&](const Memo::DoorwayState& s) { return s.cell == key; });
      // Turned into wall before the release (by chance or by a neighbour): again, with no neighbour
      // to tell, since it was told then.
      if (kept == memo.doorways.end() && ReplaceDoorCells(*d)) {
        d->Destroy();
        continue;
      }
      if (kept != memo.doorways.end()) {
        // Opened with `instant` set, since the doorway was already open when the room was
        // released.
        if (kept->open) d->Open(true);
        if (stats) stats->UnparkLockedDoorway(kept->parkedExit, *d);
      }
      CreateDoorGroundGraphics(*d);
      ++i;
    }
  }
  // Comes after the doorways: should a door cell be among the gone objects, it must still exist
  // while cells are grouped and replaced by wall. The bound skips an index the new copy does not
  // have.
  for (std::size_t i : memo.goneObjects)
    if (i < spawned.size())
      if (plat::Object* o = spawned[i].get()) plat::Destroy(o);
  // Has to follow the destruction above, which decides the keys that are gone.
  _keyCollection->ForgetGoneKeys();
}

// Registries and doorways stay in place, so the next Enter needs no set-up.
void LevelSegment::Leave() {
  for (const std::shared_ptr<Doorway>& d : _doorways) d->StopParticles();
  Trace::Write("OnLeave", {{"room", GetMapKey()}});
  OnLeave.Raise();
}

// These doors open with `instant` false, unlike the ones SetupDoors and Restore find already open.
void LevelSegment::OnAllKeysCollected() { OpenAllDoors(false); }

// --- Registries -------------------------------------------------------------------------------------

void LevelSegment::AddElementsToDictionaries() {
  // Without a generator the registries stay empty, so the room ends up with no doorways and its
  // wall tests all give false.
  const RoomGenerator* g = _roomGenerator.get();
  if (!g) {
    plat::Log::Error("The room '" + GetRoomName() + "' has no room generator: it has no elements");
    return;
  }
  // A copy: registering never changes the template's list, but a listener could.
  const std::vector<plat::Ref<LevelElement>> elements = g->GetLevelElements();
  for (const plat::Ref<LevelElement>& e : elements)
    if (LevelElement* element = e.get()) AddElement(*element);
}

// Adding the same element twice changes nothing. An element refused because its cell is taken
// enters neither registry, so the two stay in step.
void LevelSegment::AddElement(LevelElement& element) {
  const Cell key{element.xPos, element.yPos};
  auto it = _allByPosition.find(key);
  if (it != _allByPosition.end() && it->second && it->second.get() != &element) {
    // One element per cell; the room builder refuses such maps, so this is a hand-made room's fault.
    plat::Log::Error("The room '" + GetRoomName() + "' has two elements on cell " + key.Key() + " (" +
                     ClassNameOf(*it->second) + " and " + ClassNameOf(element) + "); the first is kept");
    return;
  }
  auto& list = _allByType[ClassNameOf(element)];
  const plat::Ref<LevelElement> ref(&element);
  if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
  _allByPosition[key] = ref;
}

void LevelSegment::RemoveElement(LevelElement& element) {
  const plat::Ref<LevelElement> ref(&element);
  if (auto list = _allByType.find(ClassNameOf(element)); list != _allByType.end()) std::erase(list->second, ref);
  auto it = _allByPosition.find(Cell{element.xPos, element.yPos});
  // The cell is freed only if this very element holds it; an element that was refused its cell
  // cannot push out the one registered there.
  if (it != _allByPosition.end() && it->second == ref) _allByPosition.erase(it);
}

LevelElement* LevelSegment::GetElement(Cell cell) const {
  auto it = _allByPosition.find(cell);
  return it == _allByPosition.end() ? nullptr : it->second.get();
}

LevelElement* LevelSegment::GetElementFromGlobalPosition(plat::Vec2 worldPos) const {
  return GetElementFromGlobalCell(Cell::Nearest(worldPos));
}

LevelElement* LevelSegment::GetElementFromGlobalCell(Cell worldCell) const {
  // Elements are registered in room coordinates, so the room's own cell is taken off first: with
  // the room at (40, 0), world cell (43, 5) is looked up as (3, 5).
  return GetElement(worldCell - Cell::Nearest(transform().position()));
}

std::vector<LevelElement*> LevelSegment::GetElementsByType(std::string_view name) const {
  std::vector<LevelElement*> out;
  auto it = _allByType.find(name);
  if (it == _allByType.end()) return out;
  for (const plat::Ref<LevelElement>& e : it->second)
    if (LevelElement* element = e.get()) out.push_back(element);
  return out;
}

std::vector<LevelElement*> LevelSegment::GetAllElements() const {
  std::vector<LevelElement*> out;
  out.reserve(_allByPosition.size());
  for (const auto& [key, e] : _allByPosition)
    if (LevelElement* element = e.get()) out.push_back(element);
  return out;
}

const std::vector<plat::Ref<LevelElement>>& LevelSegment::GetAllLevelElements() const {
  // Static, so the reference returned for a room without a generator outlives the call.
  static const std::vector<plat::Ref<LevelElement>> none;
  const RoomGenerator* g = _roomGenerator.get();
  return g ? g->GetLevelElements() : none;
}

bool LevelSegment::IsWall(int xPos, int yPos) const { return Is(GetElement(xPos, yPos), kWallClass); }

// Sprites and faces treat a doorway as part of the wall line, so a wall beside one is drawn as
// continuing into it.
bool LevelSegment::IsWallOrDoor(int xPos, int yPos) const {
  const LevelElement* e = GetElement(xPos, yPos);
  return Is(e, kWallClass) || Is(e, kDoorClass);
}

// --- Neighbours -------------------------------------------------------------------------------------

LevelSegment* LevelSegment::GetSegmentInDirection(Direction direction) const {
  // Null both when no room was ever placed there and when it was released; SetupDoors tells the
  // two apart through GetReleasedRoom.
  LevelManager* manager = levelManager.get();
  return manager ? manager->GetInstantiatedSegment(mapPos + direction) : nullptr;
}

LevelSegment* LevelSegment::GetSegmentToTheLeft() const { return GetSegmentInDirection(Direction::LEFT); }
LevelSegment* LevelSegment::GetSegmentToTheRight() const { return GetSegmentInDirection(Direction::RIGHT); }
LevelSegment* LevelSegment::GetSegmentToAbove() const { return GetSegmentInDirection(Direction::UP); }
LevelSegment* LevelSegment::GetSegmentToBelow() const { return GetSegmentInDirection(Direction::DOWN); }

// --- Doorways ---------------------------------------------------------------------------------------

std::shared_ptr<Doorway> LevelSegment::GetDoorFromDirection(Direction direction) const {
  // Doorways are grouped only by FirstVisit or Restore, so a room that is built but not yet
  // entered answers null for every direction.
  for (const std::shared_ptr<Doorway>& d : _doorways)
    if (d->GetDirection() == direction) return d;
  return nullptr;
}

std::vector<std::shared_ptr<Doorway>> LevelSegment::GetLockedDoors() const {
  std::vector<std::shared_ptr<Doorway>> out;
  for (const std::shared_ptr<Doorway>& d : _doorways)
    if (!d->IsOpen()) out.push_back(d);
  return out;
}

bool LevelSegment::AreAllDoorsOpened() const {
  // Also true for a room without doorways.
  return std::all_of(_doorways.begin(), _doorways.end(), [](const auto& d) { return d->IsOpen(); });
}

void LevelSegment::OpenAllDoors(bool instant) {
  // A copy: opening raises events whose listeners may change the list.
  const std::vector<std::shared_ptr<Doorway>> doorways = _doorways;
  for (const std::shared_ptr<Doorway>& d : doorways) d->Open(instant);
}

// Settles each doorway by what lies behind it. An open facing doorway opens this one at once; a
// closed one, or no room at all, leaves it to chance; a room with no doorway on that side makes it
// wall. When the wall cannot be built, the doorway stays.
void LevelSegment::SetupDoors() {
  std::vector<DoorwayElement*> doors;
  for (LevelElement* e : GetElementsByType(kDoorClass))
    if (auto* door = dynamic_cast<DoorwayElement*>(e)) doors.push_back(door);
  _doorways = Doorway::GetConnectedElements(doors);

  for (std::size_t i = 0; i < _doorways.size();) {
    const std::shared_ptr<Doorway> d = _doorways[i];
    d->levelSegment = plat::Ref<LevelSegment>(this);
    const Direction direction = d->GetDirection();
    // A doorway with no direction has no room behind it; adding NONE to the map position would
    // look up this room itself.
    const bool oneOfFour = direction != Direction::NONE;
    LevelSegment* neighbour = oneOfFour ? GetSegmentInDirection(direction) : nullptr;
    const std::shared_ptr<Doorway> facing =
        neighbour ? neighbour->GetDoorFromDirection(d->GetOppositeDirection()) : nullptr;
    // A neighbour released far behind answers from the map's memory of it.
    const LevelManager* manager = levelManager.get();
    // The memory is asked only when no built room is there, so a living neighbour has precedence.
    const Memo* released = !neighbour && oneOfFour && manager ? manager->GetReleasedRoom(mapPos + direction) : nullptr;
    const Memo::DoorwayState* releasedFacing = released ? released->Facing(d->GetOppositeDirection()) : nullptr;
    bool remove = false;
    if ((facing && facing->IsOpen()) || (releasedFacing && releasedFacing->open)) {
      d->Open(true);
    } else if (facing || releasedFacing) {
      remove = ShouldRemoveDoorway(*d);
    } else if (neighbour || released) {
      ShouldRemoveDoorway(*d);  // evaluated all the same: its draw keeps the random sequence
      remove = true;
    } else {
      remove = ShouldRemoveDoorway(*d);
    }
    if (remove && ConvertDoorToWall(*d)) {
      // ConvertDoorToWall took it out of the list: the next doorway now has index i.
      ForgetIndicator(*d);
      d->Destroy();
      continue;
    }
    // Reached only by doorways that stay, so no ground graphic is spawned for one that has just
    // become wall.
    CreateDoorGroundGraphics(*d);
    ++i;
  }
}

// The early returns take no number from the engine's generator, so the random sequence moves on
// only when a chance is really drawn.
bool LevelSegment::ShouldRemoveDoorway(Doorway&) {
  LevelManager* manager = levelManager.get();
  const LevelStats* s = manager ? manager->GetStats() : nullptr;
  if (!s || !s->CanRemoveDoors()) return false;
  const int rooms = s->GetAddedSegments();
  if (rooms <= 0) return false;  // nothing to divide by: never remove
  const float u = plat::EngineRandom().Value();
  // The doorway goes when the draw exceeds the larger of (5 - doorways) / rooms and 0.5. With 2
  // doorways and 4 rooms that is 3 / 4 = 0.75, about one removal in four; from 6 rooms on it is
  // 0.5, about one in two. The list shrinks with every removal, which raises the threshold for the
  // doorways after it.
  const float threshold =
      std::max(1.0f / static_cast<float>(rooms) * (5.0f - static_cast<float>(_doorways.size())), 0.5f);
  return u > threshold;
}

// Gives at most one wall, the first found below, above, left or right. An inner cell of a wide
// doorway may touch none and gives null.
LevelElement* LevelSegment::GetDoorNeighborWall(const LevelElement& door) const {
  const Cell at{door.xPos, door.yPos};
  for (Direction d : {Direction::DOWN, Direction::UP, Direction::LEFT, Direction::RIGHT})
    if (LevelElement* e = GetElement(at + d); Is(e, kWallClass)) return e;
  return nullptr;
}

SurroundingTileData LevelSegment::GetLevelElementReplacementTileData(const LevelElement& element) const {
  // The neighbours are passed in the order above, below, left, right, with door cells counting as
  // wall.
  const int x = element.xPos, y = element.yPos;
  return SurroundingTileData(IsWallOrDoor(x, y + 1), IsWallOrDoor(x, y - 1), IsWallOrDoor(x - 1, y),
                             IsWallOrDoor(x + 1, y));
}

// ReplaceDoorCells changes this room only; this adds the other side. On false nothing has changed
// on either side. On true the caller still has to remove the ground indicator and destroy the
// doorway, as SetupDoors does.
bool LevelSegment::ConvertDoorToWall(Doorway& doorToReplace) {
  // Held: the list this takes it out of may be its last owner.
  const std::shared_ptr<Doorway> keep = doorToReplace.weak_from_this().lock();
  if (!ReplaceDoorCells(doorToReplace)) return false;
  // The room next door must not keep a doorway that now leads into this wall: nothing could ever
  // come out of it, and a snake leaving through it would find no way in.
  const Direction direction = doorToReplace.GetDirection();
  // A built neighbour loses its doorway now; otherwise the manager changes the memo, so that the
  // neighbour is rebuilt with wall there.
  if (LevelSegment* neighbour = GetSegmentInDirection(direction)) {
    if (std::shared_ptr<Doorway> facing = neighbour->GetDoorFromDirection(doorToReplace.GetOppositeDirection()))
      neighbour->TakeOutFacingDoorway(*facing);
  } else if (LevelManager* manager = levelManager.get()) {
    manager->TakeOutReleasedDoorway(mapPos + direction, doorToReplace.GetOppositeDirection());
  }
  return true;
}

// Called by the room next door. It uses ReplaceDoorCells and not ConvertDoorToWall, which would
// turn back to the calling room.
void LevelSegment::TakeOutFacingDoorway(Doorway& facing) {
  if (facing.IsOpen()) {
    // Only a closed doorway faces a removed one during set-up; an open one may be in use.
    plat::Log::Warning("The open doorway of room " + GetMapKey() + " faces a wall now");
    return;
  }
  const std::shared_ptr<Doorway> keep = facing.weak_from_this().lock();
  if (!ReplaceDoorCells(facing)) return;
  if (LevelManager* manager = levelManager.get())
    if (LevelStats* stats = manager->GetStats()) stats->OnDoorwayUsed(facing);
  ForgetIndicator(facing);
  facing.Destroy();
}

void LevelSegment::ForgetIndicator(Doorway& door) {
  // The indicator is a child of the room and not of the doorway, so it has to be destroyed
  // separately.
  if (ReviveGroundIndicator* indicator = door.groundReviveIndicator.get()) plat::Destroy(&indicator->object());
  door.groundReviveIndicator.Reset();
}

// Checks everything it needs before changing anything, so the early false returns leave the room
// as it was. Then it swaps the cells, redraws the walls around them and drops the doorway from the
// list. The caller must hold a shared pointer to the doorway if it uses it afterwards.
bool LevelSegment::ReplaceDoorCells(Doorway& door) {
  RoomGeneratorSettings* settings = GetSettings();
  const TileType* wallType = settings ? settings->GetWallTileType() : nullptr;
  if (!wallType) {
    plat::Log::Error("The room '" + GetRoomName() + "' cannot turn a doorway into wall: " +
                     (settings ? "its settings have no wall tile type" : "its settings were not found"));
    return false;
  }
  // Tested up front, so a missing wall template cannot leave a doorway half replaced.
  if (!plat::Engine::Current().LoadTemplate(wallType->template_)) {
    plat::Log::Error("The room '" + GetRoomName() + "' cannot turn a doorway into wall: no wall template '" +
                     wallType->template_ + "'");
    return false;
  }
  std::vector<DoorwayElement*> cells;
  for (const plat::Ref<DoorwayElement>& e : door.GetDoorwayElements())
    if (DoorwayElement* element = e.get()) cells.push_back(element);

  // Collected before any cell is replaced; later the new walls would themselves be found as
  // neighbours of the door cells.
  std::vector<plat::Ref<LevelElement>> flanking;
  for (DoorwayElement* e : cells)
    if (LevelElement* wall = GetDoorNeighborWall(*e)) {
      const plat::Ref<LevelElement> ref(wall);
      if (std::find(flanking.begin(), flanking.end(), ref) == flanking.end()) flanking.push_back(ref);
    }

  std::vector<Cell> replaced;  // the cells that became wall
  for (DoorwayElement* e : cells) {
    plat::Object* container = e->object().parent();
    if (!container) continue;
    // Worked out while the remaining cells are still doors. For a doorway on (5, 0) and (6, 0),
    // the first new wall sees its neighbour as solid, and so does the second, by then beside a
    // wall.
    const SurroundingTileData around = GetLevelElementReplacementTileData(*e);
    LevelElement* wall =
        RoomGenerator::CreateElement(*wallType, e->xPos, e->yPos, around, *container, e->levelSize, true);
    if (!wall) continue;
    if (e->HasWallSide())
      if (auto* staticWall = dynamic_cast<StaticElement*>(wall)) {
        // The door's face is handed to the new wall instead of being made anew; a wall of another
        // class cannot carry one.
        staticWall->AttachWallSide(e->GetWallSide());
        e->RemoveWallSide();
      }
    // Must come before AddElement, which refuses a cell that still has an element on it.
    RemoveElement(*e);
    AddElement(*wall);
    replaced.emplace_back(e->xPos, e->yPos);
  }

  if (wallType->tileMap)
    for (const plat::Ref<LevelElement>& w : flanking)
      if (LevelElement* wall = w.get())
        if (auto* replaceable = dynamic_cast<IHaveReplaceableSprite*>(wall))
          if (plat::SpritePtr sprite = wallType->tileMap->GetTileMapGraphic(GetLevelElementReplacementTileData(*wall)))
            replaceable->SetSprite(std::move(sprite));

  // Faces and shadows as if the room had been built with these walls: the new walls and every wall
  // beside them (a flanking face loses its shadow toward the doorway; a doorway on the top side
  // leaves floor below its cells, so its new walls show faces).
  std::vector<Cell> touched;
  // Every replaced cell and its four neighbours, each once: a doorway on (5, 0) and (6, 0) gives 8
  // cells, not 10, as the two cells neighbour each other.
  for (Cell at : replaced)
    for (Direction d : {Direction::NONE, Direction::LEFT, Direction::RIGHT, Direction::UP, Direction::DOWN}) {
      const Cell cell = at + d;
      if (std::find(touched.begin(), touched.end(), cell) == touched.end()) touched.push_back(cell);
    }
  // A separate pass after all cells are swapped, because a face depends on the cells beside and
  // below it.
  for (Cell cell : touched) {
    LevelElement* e = GetElement(cell);
    if (Is(e, kWallClass))
      if (auto* wall = dynamic_cast<StaticElement*>(e)) RefreshWallFace(*wall, *settings);
  }

  // Left to the end, since the list may hold the last owner and `door` is read until here.
  std::erase_if(_doorways, [&door](const std::shared_ptr<Doorway>& d) { return d.get() == &door; });
  return true;
}

// Brings one wall in line with its surroundings: it has a face exactly when the cell below is
// neither wall nor door. It can be run again on a wall that is already right.
void LevelSegment::RefreshWallFace(StaticElement& wall, const RoomGeneratorSettings& settings) {
  const int x = wall.xPos, y = wall.yPos;
  auto* face = dynamic_cast<WallSide*>(wall.GetWallSide());
  if (IsWallOrDoor(x, y - 1)) {
    if (face) {
      face->SetShadows("");
      // Switched off as well, so the face disappears without depending on how soon Destroy takes
      // effect.
      if (plat::SpriteRenderer* own = face->object().GetComponent<plat::SpriteRenderer>()) own->SetEnabled(false);
      plat::Destroy(&face->object());
      wall.RemoveWallSide();
    }
    return;
  }
  if (!face) {
    const plat::TemplateRef t = plat::Engine::Current().LoadTemplate(settings.wallSide);
    // Spawned as a child of the wall, so the face belongs to the wall's object.
    plat::ObjectRef copy =
        t ? plat::Spawn(t, wall.transform().position(), {0, 0, 0}, &wall.object()) : plat::ObjectRef();
    face = copy ? copy->GetComponent<WallSide>() : nullptr;
    if (!face) {
      plat::Log::Warning("The room '" + GetRoomName() + "' has no wall face template '" + settings.wallSide +
                         "': the wall at " + GetIdString(x, y) + " shows none");
      // A template without a WallSide component has still produced an object, which must not be
      // left hanging on the wall.
      if (copy) plat::Destroy(copy.get());
      return;
    }
    wall.AttachWallSide(face);
  }
  // A letter stands for each side without a wall. Doors do not count as wall here: with a wall on
  // the left and a door on the right the result is "R", and with both sides free it is "LR".
  face->SetShadows(std::string(IsWall(x - 1, y) ? "" : "L") + (IsWall(x + 1, y) ? "" : "R"));
}

void LevelSegment::CreateDoorGroundGraphics(Doorway& door) {
  const RoomGeneratorSettings* settings = GetSettings();
  // The graphic is optional: without settings, a template name or the template itself, the doorway
  // simply gets none.
  if (!settings || settings->reviveGroundElementTemplate.empty()) return;
  const plat::TemplateRef t = plat::Engine::Current().LoadTemplate(settings->reviveGroundElementTemplate);
  if (!t) return;
  const Direction d = door.GetDirection();
  // The unturned template suits a doorway on the left, so the other three sides turn it by 180,
  // -90 or 90 degrees; a doorway without direction stays unturned too.
  const float angle = d == Direction::RIGHT  ? 180.0f
                      : d == Direction::UP   ? -90.0f
                      : d == Direction::DOWN ? 90.0f
                                             : 0.0f;
  plat::ObjectRef copy = plat::Spawn(t, door.GetDoorCenter(), {0, 0, 0}, &object());
  if (!copy) return;
  auto* indicator = copy->GetComponent<ReviveGroundIndicator>();
  if (indicator && d != Direction::LEFT) indicator->SetRotation(angle);
  copy->transform().SetLocalEulerAngles({0, 0, angle});
  // Kept on the doorway, since ForgetIndicator finds the object to destroy through this reference.
  door.groundReviveIndicator = plat::Ref<ReviveGroundIndicator>(indicator);
}

void LevelSegment::ReadFields(const plat::FieldReader& r) {
  r.ReadRef("reviveIndicator", reviveIndicator);
  // Bounds are optional; extents left at zero make OnCreate take them from the grid.
  if (const nlohmann::json* b = r.Raw("bounds")) {
    if (!b->is_object()) return r.Error("bounds", "expected {\"center\": [x, y, z], \"extents\": [x, y, z]}");
    const plat::FieldReader box = r.Nested(*b, "bounds");
    box.Read("center", bounds.center);
    box.Read("extents", bounds.extents);
  }
}
