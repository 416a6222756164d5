/*
 * Keeps the run's rooms on a grid of cells and moves play from one room to the next. OnStart
 * places the first room; after that, a doorway the snake leaves by starts SwitchLevelRoutine,
 * which finds the neighbour cell's room, builds it again from its memo or takes a new one from the
 * cache, then activates it, raises the events and lets the snake in. The room left stays awake
 * until the camera has arrived. A sleeping room far enough away is reduced to a memo: its cell
 * moves from _segments to _released, and back on a rebuild.
 */
#include "world/LevelManager.hpp"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>

#include "frame/Dump.hpp"
#include "frame/Trace.hpp"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/Blueprint.h"
#include "platform/scene/Object.h"
#include "snake/SnakeMover.hpp"
#include "world/CameraTarget.hpp"
#include "world/Doorway.hpp"
#include "world/LevelManagerLevelCaching.hpp"
#include "world/LevelManagerSettings.hpp"
#include "world/LevelRandomizer.hpp"
#include "world/LevelSegment.hpp"
#include "world/LevelStats.hpp"
#include "world/ReviveGroundIndicator.hpp"
#include "world/RoomData.hpp"
#include "world/RoomGenerator.hpp"

namespace {

constexpr const char* kDumpName = "level";

// Bits of HasDoorOnEdge's mask.
int EdgeBit(Direction side) {
  switch (side) {
    case Direction::LEFT:
      return 1;
    case Direction::RIGHT:
      return 2;
    case Direction::UP:
      return 4;
    case Direction::DOWN:
      return 8;
    default:
      // No bit: HasDoorOnEdge answers false for a direction that is not one of the four sides.
      return 0;
  }
}

}  // namespace

// World distance between the origins of neighbouring rooms. With the fallback of 40, the room of
// cell (2, -1) is placed at (80, -40).
int LevelManager::GetLevelSpacing() const { return _settings ? _settings->levelSpacing : 40; }

// --- Lifecycle ------------------------------------------------------------------------------------

void LevelManager::OnCreate() {
  // The caching and the statistics sit on the manager's own object.
  if (!_caching) _caching = plat::Ref<LevelManagerLevelCaching>(object().GetComponent<LevelManagerLevelCaching>());
  if (!_stats) _stats = plat::Ref<LevelStats>(object().GetComponent<LevelStats>());
  // References that are already set win. The room chooser is looked for on the manager's own
  // object first, and only then in the whole scene.
  if (!_levelRandomizer) _levelRandomizer = plat::Ref<LevelRandomizer>(object().GetComponent<LevelRandomizer>());
  if (!_levelRandomizer) _levelRandomizer = plat::Ref<LevelRandomizer>(plat::FindFirst<LevelRandomizer>());
  if (!_cameraTarget) _cameraTarget = plat::Ref<CameraTarget>(CameraTarget::script());
  // The provider holds a reference instead of `this`, so a dump asked for when the manager is gone
  // writes nothing.
  plat::Ref<LevelManager> self(this);
  Dump::AddProvider(kDumpName, [self](nlohmann::json& out) {
    if (const LevelManager* m = self.get()) {
      const LevelSegment* active = m->GetActiveLevelSegment();
      out["room"] = active ? nlohmann::json(active->GetMapKey()) : nlohmann::json();
      out["level"] = m->DumpState();
    }
  });
}

void LevelManager::OnStart() {
  // Second try for what could not be found in OnCreate. Both subscriptions are made before the
  // first SwitchLevel, so the first room's switch already runs with the listeners in place.
  if (!_snakeMover) _snakeMover = plat::Ref<SnakeMover>(plat::FindFirst<SnakeMover>());
  if (!_cameraTarget) _cameraTarget = plat::Ref<CameraTarget>(CameraTarget::script());
  if (SnakeMover* snake = _snakeMover.get()) snake->OnExitDoorway.Subscribe(this, &LevelManager::OnUseDoorway);
  if (CameraTarget* camera = _cameraTarget.get())
    camera->OnCameraMoveDone.Subscribe(this, &LevelManager::OnCameraMoveDone);
  SwitchLevel(nullptr);
}

void LevelManager::OnDestroy() {
  if (SnakeMover* snake = _snakeMover.PeekUntilReleased())
    snake->OnExitDoorway.Unsubscribe(this, &LevelManager::OnUseDoorway);
  if (CameraTarget* camera = _cameraTarget.PeekUntilReleased())
    camera->OnCameraMoveDone.Unsubscribe(this, &LevelManager::OnCameraMoveDone);
  Dump::RemoveProvider(kDumpName);
}

// --- The map ----------------------------------------------------------------------------------------

LevelRandomizer* LevelManager::GetLevelRandimizer() const { return _levelRandomizer.get(); }
LevelStats* LevelManager::GetStats() const { return _stats.get(); }
LevelManagerLevelCaching* LevelManager::GetCaching() const { return _caching.get(); }
SnakeMover* LevelManager::GetSnakeMover() const { return _snakeMover.get(); }

LevelSegment* LevelManager::GetActiveLevelSegment() const { return _activeLevelSegment.get(); }
LevelSegment* LevelManager::GetPreviouslyActiveLevelSegment() const { return _previousLevelSegment.get(); }
LevelSegment* LevelManager::GetSegmentToLeave() const { return _segmentToLeave.get(); }

// Null has two meanings here: no room was registered at the cell, or the registered one no longer
// exists.
LevelSegment* LevelManager::GetInstantiatedSegment(Cell mapPos) const {
  auto it = _segments.find(mapPos);
  return it == _segments.end() ? nullptr : it->second.get();
}

void LevelManager::SetInstantiatedSegment(LevelSegment& segmentInstance, Cell mapPos) {
  segmentInstance.mapPos = mapPos;
  _segments[mapPos] = plat::Ref<LevelSegment>(&segmentInstance);
}

std::vector<LevelSegment*> LevelManager::GetAllSegments() const {
  std::vector<LevelSegment*> out;
  for (const auto& [key, room] : _segments)
    if (LevelSegment* s = room.get()) out.push_back(s);
  return out;
}

LevelSegment* LevelManager::InstantiateSegment(const plat::TemplateRef& segmentTemplate, Cell mapPos) {
  const plat::Vec2 place = (mapPos * GetLevelSpacing()).ToVec2();
  plat::ObjectRef copy = plat::Spawn(segmentTemplate, place);
  LevelSegment* room = copy ? copy->GetComponent<LevelSegment>() : nullptr;
  if (!room) {
    plat::Log::Error("The room template '" + segmentTemplate.name() + "' builds no room segment: it is not placed");
    // The copy has already been spawned by now; without this it would stay in the scene,
    // registered at no cell.
    if (copy) plat::Destroy(copy.get());
    return nullptr;
  }
  room->levelManager = plat::Ref<LevelManager>(this);
  SetInstantiatedSegment(*room, mapPos);
  // Kept to tell, at its release, which of its objects are gone by then.
  std::vector<plat::ObjectRef>& spawned = _spawned[mapPos];
  // The cell may have held another room before, whose objects must not be mixed with the new ones.
  spawned.clear();
  auto walk = [&spawned](auto& self, plat::Object& o) -> void {
    spawned.push_back(o.ref());
    for (const auto& child : o.children()) self(self, *child);
  };
  // Goes depth first, a parent before its children, so the copy's root is entry 0. MakeMemo and
  // Restore are both given this list, the first for the room being released and the second for its
  // rebuilt copy.
  walk(walk, *copy);
  return room;
}

// --- Rooms far behind -----------------------------------------------------------------------------

const LevelSegment::Memo* LevelManager::GetReleasedRoom(Cell mapPos) const {
  auto it = _released.find(mapPos);
  return it == _released.end() ? nullptr : &it->second;
}

// Drops a closed doorway from a released room's memo, so that Restore no longer receives it when
// the room is built again. A cell that is not released, or a memo with no doorway on that side, is
// left as it is.
void LevelManager::TakeOutReleasedDoorway(Cell mapPos, Direction direction) {
  auto it = _released.find(mapPos);
  if (it == _released.end()) return;
  LevelSegment::Memo& memo = it->second;
  LevelSegment::Memo::DoorwayState* facing = memo.Facing(direction);
  if (!facing) return;
  if (facing->open) {
    // As a built room answers: only a closed doorway faces a removed one during set-up.
    plat::Log::Warning("The open doorway of room " + mapPos.Key() + " faces a wall now");
    return;
  }
  // Must come before the erase, which destroys the record `facing` points to.
  if (LevelStats* stats = _stats.get()) stats->ForgetParkedDoorway(facing->parkedExit);
  std::erase_if(memo.doorways, [facing](const LevelSegment::Memo::DoorwayState& d) { return &d == facing; });
}

void LevelManager::ReleaseFarRooms() {
  const LevelSegment* active = GetActiveLevelSegment();
  // Collected first and released in a second pass, because erasing from _segments inside the loop
  // over it would invalidate the iteration.
  std::vector<Cell> far;
  for (const auto& [at, ref] : _segments) {
    const LevelSegment* room = ref.get();
    if (!room || room == active || room == _segmentToLeave.get() || room == _previousLevelSegment.get()) continue;
    // Counted in doorway steps, not in a straight line: from (1, 0) to (3, -2) it is 2 + 2 = 4
    // steps.
    if (std::abs(at.x - _mapPos.x) + std::abs(at.y - _mapPos.y) <= kKeepSteps) continue;
    // Only asleep, and only what can be built again from its template.
    if (room->object().activeInHierarchy() || room->object().sourceTemplate().empty()) continue;
    far.push_back(at);
  }
  for (Cell at : far) {
    LevelSegment* room = _segments[at].get();
    // The memo needs both the living room and its list of spawned objects, so it is made before
    // either goes. The room is destroyed last, when no map names it any more.
    _released[at] = room->MakeMemo(_spawned[at], _stats.get());
    if (LevelStats* stats = _stats.get()) stats->ReleasedRoom(at);
    _spawned.erase(at);
    _segments.erase(at);
    plat::Destroy(&room->object());
  }
  // The templates only released rooms used go too: their rooms remember the names.
  if (LevelManagerLevelCaching* caching = _caching.get(); caching && !far.empty()) {
    // Names of the templates that rooms still standing were built from; the cache is told to keep
    // these.
    std::set<std::string> built;
    for (const auto& [at, ref] : _segments)
      if (const LevelSegment* room = ref.get()) built.insert(room->object().sourceTemplate());
    caching->ReleaseTemplatesExcept(built);
  }
}

// Turns a memo back into a standing room. On success the cell is in _segments again, so the caller
// finds it like a room that was never released.
LevelSegment* LevelManager::RebuildSegment(Cell mapPos) {
  auto it = _released.find(mapPos);
  if (it == _released.end()) return nullptr;
  const LevelSegment::Memo memo = std::move(it->second);
  // The memo is used up even when the load or the build below fails. The cell is then in neither
  // map, which is what makes SwitchLevelRoutine put a new room there.
  _released.erase(it);
  LevelManagerLevelCaching* caching = _caching.get();
  const plat::TemplateRef t =
      caching ? caching->LoadAgain(memo.templateName) : plat::Engine::Current().LoadTemplate(memo.templateName);
  if (!t) {
    plat::Log::Error("The room template '" + memo.templateName + "' of room " + mapPos.Key() +
                     " cannot be loaded again: a new room takes its place");
    return nullptr;
  }
  // The room stayed, as far as the run can tell: building it again draws nothing from the game's
  // generator (wall pictures of turned doorways may vary).
  const plat::Random::State saved = plat::EngineRandom().SaveState();
  LevelSegment* room = InstantiateSegment(t, mapPos);
  if (room) {
    room->Restore(memo, _spawned[mapPos], _stats.get());
    if (LevelStats* stats = _stats.get()) stats->RebindRoom(*room, mapPos);
  }
  // Runs also when no room came out, so a failed build leaves the generator's sequence untouched
  // too.
  plat::EngineRandom().RestoreState(saved);
  return room;
}

const RoomGeneratorSettings* LevelManager::RoomKindOf(const LevelSegment& room) const { return room.GetSettings(); }

RevivePosition LevelManager::GetFirstRevivePosition(const LevelSegment& room) const {
  RevivePosition spot;
  spot.reviveAnimationComponent = plat::Ref<plat::Component>(room.reviveIndicator);
  spot.worldPosition = {0, 0, 0};
  return spot;
}

plat::Object* LevelManager::GetActiveRoomObject() const {
  LevelSegment* room = GetActiveLevelSegment();
  return room ? &room->object() : nullptr;
}

LevelElement* LevelManager::GetElementInActiveRoom(Cell worldCell) const {
  const LevelSegment* room = GetActiveLevelSegment();
  return room ? room->GetElementFromGlobalCell(worldCell) : nullptr;
}

// --- Switching rooms --------------------------------------------------------------------------------

void LevelManager::OnUseDoorway(Doorway* exitDoorway) {
  if (!exitDoorway) {
    plat::Log::Error("The snake left by no doorway: no room to switch to");
    return;
  }
  SwitchLevel(exitDoorway);
}

void LevelManager::SwitchLevel(Doorway* exitDoorway) {
  std::weak_ptr<Doorway> exit = exitDoorway ? exitDoorway->weak_from_this() : std::weak_ptr<Doorway>{};
  // The flag goes along with the weak pointer because an empty pointer alone is ambiguous: it
  // could mean the first room, which has no doorway, or a doorway that died before the routine
  // ran.
  _switchRoutine = plat::StartRoutine(*this, SwitchLevelRoutine(exitDoorway != nullptr, std::move(exit)));
}

// Picks the template of the first room. The chooser's own pick is tried first; if it cannot be
// loaded, the whole list of start rooms is gone through before giving up with an empty reference.
plat::TemplateRef LevelManager::StartTemplate() {
  LevelRandomizer* randomizer = _levelRandomizer.get();
  LevelManagerLevelCaching* caching = _caching.get();
  if (!randomizer || !caching) {
    plat::Log::Error("The level manager has no room chooser or room cache: no room is placed");
    return {};
  }
  const std::vector<RoomData*>& starts = randomizer->GetStartSegments();
  if (starts.empty()) {
    plat::Log::Error("The room catalogue has no start room: no room is placed");
    return {};
  }
  if (RoomData* first = randomizer->GetStartSegment())
    if (plat::TemplateRef t = caching->GetSegment(*first)) return t;
  // Every start room, each of its variants once (the least used comes next each time).
  for (RoomData* room : starts)
    for (std::size_t i = 0; room && i < std::max<std::size_t>(1, room->levelModes.size()); ++i)
      if (plat::TemplateRef t = caching->GetSegment(*room)) return t;
  plat::Log::Error("No start room could be loaded: no room is placed");
  return {};
}

// Tells from the template alone, before anything is spawned, whether a room could be entered from
// that side. The answer for all four sides is worked out once per template name and kept in
// _doorEdges as a bit mask.
bool LevelManager::HasDoorOnEdge(const plat::TemplateRef& segmentTemplate, Direction side) {
  auto it = _doorEdges.find(segmentTemplate.name());
  if (it == _doorEdges.end()) {
    int mask = 1 | 2 | 4 | 8;  // a template made in code is trusted
    if (const std::shared_ptr<const plat::Blueprint> bp = plat::Blueprint::Load(segmentTemplate.name())) {
      mask = 0;
      // The records alone: the node view would build and keep the whole template as JSON.
      for (std::size_t k = 0; k < bp->ComponentCount(); ++k) {
        if (bp->ComponentType(k) != LevelSegment::kDoorClass) continue;
        const nlohmann::json fields = bp->ComponentFields(k);
        const int x = fields.value("xPos", 0), y = fields.value("yPos", 0);
        int w = 0, h = 0;
        if (const auto size = fields.find("levelSize"); size != fields.end() && size->is_array() && size->size() == 2) {
          w = static_cast<int>((*size)[0].get<float>());
          h = static_cast<int>((*size)[1].get<float>());
        }
        // Cells are counted from the room's centre. A 21 x 13 room gives halfW 10 and halfH 6, so
        // a door cell at (-10, 0) sets the left bit (1) and one at (0, 6) the upper bit (4). The
        // mask is then 5, and asking for the right side (2) gives false.
        const int halfW = (w - 1) / 2, halfH = (h - 1) / 2;
        if (x == -halfW) mask |= EdgeBit(Direction::LEFT);
        if (x == halfW) mask |= EdgeBit(Direction::RIGHT);
        if (y == halfH) mask |= EdgeBit(Direction::UP);
        if (y == -halfH) mask |= EdgeBit(Direction::DOWN);
      }
    }
    it = _doorEdges.emplace(segmentTemplate.name(), mask).first;
  }
  return (it->second & EdgeBit(side)) != 0;
}

void LevelManager::Activate(LevelSegment& room) {
  // Set before the object wakes and Enter runs, so code called from there that asks for the active
  // room gets this one.
  _activeLevelSegment = plat::Ref<LevelSegment>(&room);
  const float spacing = static_cast<float>(GetLevelSpacing());
  // Set only when it differs: a room's walls are static areas, and moving them costs a resync.
  const plat::Vec3 place{room.mapPos.x * spacing, room.mapPos.y * spacing, 0};
  if (room.transform().position() != place) room.transform().SetPosition(place);
  room.object().SetActive(true);
  room.Enter();
}

void LevelManager::LevelCreated(LevelSegment& segment) {
  // Counted before the event is raised, so listeners find the new room already in the statistics.
  if (LevelStats* stats = _stats.get()) stats->CreatedRoom(segment);
  Trace::Write("OnCreatedLevel", {{"room", segment.GetMapKey()}, {"name", segment.GetRoomName()}});
  OnCreatedLevel.Raise(&segment);
}

void LevelManager::RaiseSwitched(LevelSegment& room, bool created) {
  Trace::Write("OnSwitchedLevel", {{"room", room.GetMapKey()}, {"name", room.GetRoomName()}, {"created", created}});
  OnSwitchedLevel.Raise(&room);
  // Moved on only after the event: while listeners run, the previous room is still the one being
  // left. Afterwards it names the current room, which the next switch then reads as the room to
  // leave.
  _previousLevelSegment = plat::Ref<LevelSegment>(&room);
}

plat::Task LevelManager::SwitchLevelRoutine(bool withDoorway, std::weak_ptr<Doorway> exitDoorway) {
  // Held for the whole switch: the room left by may lose its last reference meanwhile.
  const std::shared_ptr<Doorway> exit = exitDoorway.lock();
  // An empty pointer is an error only if a doorway was asked for; without one this is the switch
  // that places the first room.
  if (withDoorway && !exit) {
    plat::Log::Error("The doorway the snake left by is gone: no room to switch to");
    co_return;
  }
  bool existed = false;
  LevelSegment* room = nullptr;
  if (!withDoorway) {
    const plat::TemplateRef start = StartTemplate();
    if (!start) co_return;
    room = InstantiateSegment(start, _mapPos);
    if (!room) co_return;
  } else {
    const Direction direction = exit->GetDirection();
    const Cell target = _mapPos + direction;
    // Done before the lookup, so a released room takes the branch for rooms that already exist: it
    // is not counted or announced as created a second time.
    if (_released.count(target)) RebuildSegment(target);
    if (LevelSegment* there = GetInstantiatedSegment(target)) {
      if (!there->GetDoorFromDirection(exit->GetOppositeDirection())) {
        // No way in: waiting would freeze the snake at the door; it hits the door instead.
        plat::Log::Error("The room " + there->GetMapKey() + " has no doorway facing the one left by (" +
                         DirectionName(direction) + "): the snake dies at the door");
        if (SnakeMover* snake = _snakeMover.get()) snake->Die(exit->GetExitElement());
        co_return;
      }
      existed = true;
      room = there;
      // _mapPos moves only when the room to enter is certain. The early exits above leave it, and
      // the active room, as they were.
      _mapPos = target;
    } else {
      const Direction side = Opposite(direction);
      double waited = 0;
      bool reported = false;
      int skipped = 0;  // this frame: stored templates refill the cache at once, so skipping could spin
      while (!room) {
        LevelManagerLevelCaching* caching = _caching.get();
        const plat::TemplateRef next = caching ? caching->GetCachedSegment() : plat::TemplateRef{};
        if (next && !HasDoorOnEdge(next, side)) {
          plat::Log::Warning("The room template '" + next.name() + "' has no doorway on its " + DirectionName(side) +
                             " edge: the next room is taken instead");
          // With a cache size of 3, three unsuitable templates are passed over within one frame;
          // the fourth falls through to the wait below, which resets the count.
          if (++skipped <= caching->_cacheSize) continue;
        } else if (next) {
          room = InstantiateSegment(next, target);
          if (room) break;
        }
        skipped = 0;
        co_await plat::NextFrame{};
        waited += plat::Time().deltaTime;
        // Reported once per switch, but the waiting has no limit: the loop goes on until a room
        // can be built.
        if (!reported && waited >= kWaitReportSeconds) {
          reported = true;
          std::string failed;
          for (const std::string& path : caching ? caching->GetFailedPaths() : std::vector<std::string>{})
            failed += (failed.empty() ? "" : ", ") + path;
          plat::Log::Error("The snake has waited " + std::to_string(static_cast<int>(waited)) +
                           " s at a doorway: no room could be loaded" +
                           (failed.empty() ? "" : " (failed: " + failed + ")"));
        }
      }
      _mapPos = target;
    }
  }

  // At most one room waits to be left: one still waiting from a quick earlier switch goes to sleep
  // now, unless the snake is coming back into it.
  if (LevelSegment* pending = _segmentToLeave.get()) {
    // Going from A to B leaves A waiting for the camera. If the snake goes on to C before the
    // camera is done, A is put to sleep here and B waits instead. If it turns back to A, A stays
    // awake and only stops waiting.
    if (pending != room) {
      pending->Leave();
      pending->object().SetActive(false);
    }
    _segmentToLeave.Reset();
  }
  if (LevelSegment* previous = _previousLevelSegment.get(); previous && previous != room)
    _segmentToLeave = plat::Ref<LevelSegment>(previous);

  // Comes after the bookkeeping above, which still needs the old values, and before the doorway is
  // opened, so the room is awake when that happens.
  Activate(*room);

  std::shared_ptr<Doorway> entry;
  if (withDoorway) {
    entry = room->GetDoorFromDirection(exit->GetOppositeDirection());
    if (entry) {
      // Hands over which cell of the doorway the snake used. This has to be set before
      // GetEnterPosition is asked for further down.
      entry->SetEnterElementIndex(exit->GetExitElementIndex());
      entry->Open(true);
      entry->EnteredDoor();
    }
  }
  // Created is raised before switched, and only for a room new to the run. Listeners of both find
  // the room active and its entry doorway open, but the snake has not been let in yet.
  if (!existed) LevelCreated(*room);
  RaiseSwitched(*room, !existed);

  if (SnakeMover* snake = _snakeMover.get()) {
    // Rooms that already stood were tested for a facing doorway before the switch. A new one has
    // so far been judged only by its template, so the built room is checked here.
    if (withDoorway && !entry) {
      plat::Log::Error("The room " + room->GetMapKey() + " has no doorway facing the one left by (" +
                       DirectionName(exit->GetDirection()) + "): the snake dies at the door");
      snake->Die(exit->GetExitElement());
    } else {
      // The first room has no entry doorway: the snake gets a null doorway and no position.
      snake->EnterViaDoorway(entry.get(), entry ? entry->GetEnterPosition() : std::nullopt);
    }
  }
  // Last, because it goes by _mapPos, the active room and the room waiting to be left, all of
  // which this switch has just changed.
  ReleaseFarRooms();
  co_await plat::NextFrame{};
}

// Puts the room left behind to sleep once the camera has reached the new one. It stays in
// _segments, so coming back finds it as it was, and being asleep makes it a candidate for
// ReleaseFarRooms at a later switch. With no room waiting, nothing happens.
void LevelManager::OnCameraMoveDone() {
  LevelSegment* room = _segmentToLeave.get();
  if (!room) return;
  _segmentToLeave.Reset();
  room->Leave();
  room->object().SetActive(false);
}

// --- Development ------------------------------------------------------------------------------------

bool LevelManager::ReplaceActiveRoom() {
  LevelSegment* old = GetActiveLevelSegment();
  LevelManagerLevelCaching* caching = _caching.get();
  if (!old || !caching) return false;
  // Fetched before anything is torn down, so when no room is ready the old one stays in play.
  const plat::TemplateRef next = caching->GetCachedSegment();
  if (!next) {
    plat::Log::Warning("The next room is not loaded yet");
    return false;
  }
  // The old room's locked doorways die with it: they no longer count as exits.
  if (LevelStats* stats = _stats.get())
    for (const std::shared_ptr<Doorway>& d : old->GetLockedDoors()) stats->OnDoorwayUsed(*d);
  // The room is about to be destroyed, so the end of a camera move must not find it waiting.
  if (_segmentToLeave.get() == old) _segmentToLeave.Reset();
  _segments.erase(old->mapPos);
  _spawned.erase(old->mapPos);
  plat::Destroy(&old->object());
  _activeLevelSegment.Reset();
  _previousLevelSegment.Reset();

  LevelSegment* room = InstantiateSegment(next, _mapPos);
  if (!room) return false;
  Activate(*room);
  LevelCreated(*room);
  RaiseSwitched(*room, true);

  if (SnakeMover* snake = _snakeMover.get()) {
    // Walkable cells only: the centre of the new room may be a wall.
    const LevelElement* best = nullptr;
    // Looks for the walkable cell nearest the grid origin: (1, -2) at about 2.24 beats (3, 4) at
    // 5. On a tie the first one found stays, and floor cells are looked at before key cells.
    float bestDistance = std::numeric_limits<float>::max();
    for (const std::string_view kind : {"Floor", "Keys"})
      for (const LevelElement* e : room->GetElementsByType(kind)) {
        const float d = e->GetGridPosition().Length();
        if (d < bestDistance) {
          bestDistance = d;
          best = e;
        }
      }
    RevivePosition spot;
    // Without a walkable cell the room's own position has to do.
    spot.worldPosition = best ? best->transform().position() : room->transform().position();
    spot.worldPosition.z = 0;
    snake->SetRevivePosition(spot);
    snake->ReviveAt(spot);
  }
  return true;
}

// --- Dump -------------------------------------------------------------------------------------------

nlohmann::json LevelManager::DumpState() const {
  // Standing and released rooms go into the same object, keyed by cell. Released ones are told
  // apart by the extra "released" entry, and their values come from the memo, with the template
  // name in place of the room name.
  nlohmann::json rooms = nlohmann::json::object();
  for (const auto& [key, ref] : _segments) {
    const LevelSegment* room = ref.get();
    if (!room) continue;
    nlohmann::json doorways = nlohmann::json::array();
    for (const std::shared_ptr<Doorway>& d : room->GetDoorList()) {
      nlohmann::json cells = nlohmann::json::array();
      for (const plat::Ref<DoorwayElement>& e : d->GetDoorwayElements())
        if (const DoorwayElement* element = e.get()) cells.push_back(Trace::Cell(element->xPos, element->yPos));
      doorways.push_back({{"direction", DirectionName(d->GetDirection())}, {"open", d->IsOpen()}, {"cells", cells}});
    }
    rooms[key.Key()] = {{"name", room->GetRoomName()},
                        {"active", room->object().activeInHierarchy()},
                        {"visited", !room->IsFirstVisit()},
                        {"keysLeft", room->GetKeyCollection().GetNumberOfAvailableKeys()},
                        {"doorways", doorways}};
  }
  for (const auto& [key, memo] : _released) {
    nlohmann::json doorways = nlohmann::json::array();
    for (const LevelSegment::Memo::DoorwayState& d : memo.doorways) {
      nlohmann::json cells = nlohmann::json::array();
      for (Cell c : d.cells) cells.push_back(Trace::Cell(c));
      doorways.push_back({{"direction", DirectionName(d.direction)}, {"open", d.open}, {"cells", cells}});
    }
    rooms[key.Key()] = {{"name", memo.templateName}, {"active", false},  {"visited", memo.visited},
                        {"keysLeft", memo.keysLeft}, {"released", true}, {"doorways", doorways}};
  }
  nlohmann::json cache = nlohmann::json::array(), templates = nlohmann::json::array();
  if (const LevelManagerLevelCaching* caching = _caching.get()) {
    for (const auto& entry : caching->GetCachedSegments())
      cache.push_back({{"path", entry.levelPath}, {"loaded", static_cast<bool>(entry.segment)}});
    for (const std::string& name : caching->StoredTemplateNames()) templates.push_back(name);
  }
  const LevelStats* stats = _stats.get();
  const LevelSegment* active = GetActiveLevelSegment();
  const LevelSegment* leaving = GetSegmentToLeave();
  // With no active room or none waiting to be left, the entry is written as null instead of being
  // left out.
  return {{"active", active ? nlohmann::json(active->GetMapKey()) : nlohmann::json()},
          {"leaving", leaving ? nlohmann::json(leaving->GetMapKey()) : nlohmann::json()},
          {"mapPos", Trace::Cell(_mapPos)},
          {"rooms", rooms},
          {"cache", cache},
          {"cacheLoading", _caching && _caching->IsLoadingToCache()},
          {"templates", templates},  // room templates held in memory
          {"shopRooms", stats ? stats->GetShopRoomCount() : 0}};
}
