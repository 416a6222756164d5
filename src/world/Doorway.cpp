/*
 * Groups door cells into doorways and runs each group as one door. A cell reports the head's
 * contact through its events; the doorway turns the first report into one use, remembers the cell
 * as the exit lane and tells the snake. Opening and closing go the other way, from the doorway to
 * each cell. The order in which cells were added is the lane order, which the exit index, the
 * enter index and the centre all rely on. SetEnterElementIndex has to run before the enter
 * position can be asked for.
 */
#include "world/Doorway.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "frame/Trace.hpp"
#include "platform/scene/Engine.h"
#include "snake/SnakeMover.hpp"
#include "world/LevelManager.hpp"
#include "world/LevelSegment.hpp"
#include "world/ReviveGroundIndicator.hpp"

namespace {
// Both subscriptions on a cell belong to the same owner token, so the key tells them apart when
// Destroy removes them.
const plat::ListenerKey kStartKey("Doorway.OnSnakeCollideStart");
const plat::ListenerKey kStopKey("Doorway.OnSnakeCollideStop");
}  // namespace

Doorway::~Doorway() = default;

// The returned pointers are the owners: a cell keeps only a weak reference to its doorway, which
// expires if the caller drops the list.
std::vector<std::shared_ptr<Doorway>> Doorway::GetConnectedElements(const std::vector<DoorwayElement*>& levelElements) {
  std::map<Cell, DoorwayElement*> lookup;
  std::vector<DoorwayElement*> remaining;
  for (DoorwayElement* e : levelElements) {
    if (!e) continue;
    // Of two cells at the same place only the first enters the lookup; the second stays in
    // `remaining` and later starts a doorway of its own.
    lookup.emplace(Cell{e->xPos, e->yPos}, e);
    remaining.push_back(e);
  }
  std::vector<std::shared_ptr<Doorway>> out;
  while (!remaining.empty()) {
    auto doorway = std::make_shared<Doorway>();
    DoorwayElement* current = remaining.front();
    while (current) {
      // Taken out of both collections before its neighbours are searched, so no cell is walked
      // twice and the outer loop ends. Cells (0,5), (1,5), (2,5) given in that order are walked
      // rightwards into one doorway; with (1,5) given first, the walk would take (2,5) and leave
      // (0,5) for a second doorway.
      std::erase(remaining, current);
      const Cell at{current->xPos, current->yPos};
      lookup.erase(at);
      current->doorway = doorway;
      doorway->AddElement(*current);
      DoorwayElement* next = nullptr;
      // The next cell is looked for up, right, down, then left.
      for (::Direction d : kFourDirections) {
        auto it = lookup.find(at + d);
        if (it != lookup.end()) {
          next = it->second;
          break;
        }
      }
      current = next;
    }
    out.push_back(std::move(doorway));
  }
  return out;
}

void Doorway::AddElement(DoorwayElement& element) {
  // The cell's place in this list is its lane number. The handlers below capture a bare `this`, so
  // they must not outlive the doorway; `_token` ties them to it.
  _doorwayElements.emplace_back(&element);
  element.OnSnakeCollideStart.Subscribe(plat::Owner(_token), kStartKey,
                                        [this](SnakeMover* s, DoorwayElement* e) { OnSnakeCollideStart(s, e); });
  element.OnSnakeCollideStop.Subscribe(plat::Owner(_token), kStopKey,
                                       [this](SnakeMover* s, DoorwayElement* e) { OnSnakeCollideStop(s, e); });
}

::Direction Doorway::ComputeDirection() const {
  if (_doorwayElements.empty()) return ::Direction::NONE;
  const DoorwayElement* first = _doorwayElements.front().get();
  if (!first) return ::Direction::NONE;
  const float y = first->transform().position().y;
  // World heights are compared exactly, so the cells of a horizontal doorway must share the very
  // same y. Cells that are gone are passed over.
  const bool horizontal = std::all_of(_doorwayElements.begin(), _doorwayElements.end(),
                                      [y](const auto& e) { return !e || e->transform().position().y == y; });
  // The side is read from the first cell's place relative to its parent: a level row at local y =
  // 4 leads UP, a column at local x = -6 leads LEFT.
  const plat::Vec3 local = first->transform().localPosition();
  if (horizontal) return local.y > 0 ? ::Direction::UP : ::Direction::DOWN;
  return local.x < 0 ? ::Direction::LEFT : ::Direction::RIGHT;
}

::Direction Doorway::GetDirection() const {
  // NONE doubles as "not computed yet", so an empty doorway tries again on each call, while a
  // direction once found is kept even if the cells move.
  if (_cachedDirection == ::Direction::NONE) _cachedDirection = ComputeDirection();
  return _cachedDirection;
}

::Direction Doorway::GetOppositeDirection() const { return Opposite(GetDirection()); }

std::optional<plat::Vec3> Doorway::GetEnterPosition() const {
  const DoorwayElement* enter = GetEnterElement();
  if (!enter) return std::nullopt;
  return enter->transform().position();
}

plat::Vec3 Doorway::GetDoorCenter() const {
  if (_doorwayElements.empty()) return {};
  // Index 1 when there are two or more cells, else 0: three cells give the middle one, four give
  // the second.
  const std::size_t i = std::min<std::size_t>(1, _doorwayElements.size() - 1);
  const DoorwayElement* e = _doorwayElements[i].get();
  return e ? e->transform().position() : plat::Vec3{};
}

void Doorway::Open(bool instant) {
  // A repeated call does nothing, so the events below are raised once per opening. The flag is set
  // before any of them, and listeners already see the doorway as open.
  if (_isOpen) return;
  _isOpen = true;
  int bursts = 0;
  for (const plat::Ref<DoorwayElement>& e : _doorwayElements)
    if (DoorwayElement* element = e.get()) bursts += element->Open(instant) ? 1 : 0;
  const LevelSegment* room = levelSegment.get();
  const std::string roomKey = room ? room->GetMapKey() : std::string();
  Trace::Write("DoorwayOpened",
               {{"room", roomKey}, {"direction", Trace::Cell(StepOf(GetDirection()))}, {"instant", instant}});
  OnOpened.Raise(this);
  if (instant) return;
  Trace::Write("DoorwaySlidOpen",
               {{"room", roomKey}, {"direction", Trace::Cell(StepOf(GetDirection()))}, {"bursts", bursts}});
  OnSlidOpen.Raise(this);
}

void Doorway::Close(bool instant) {
  if (!_isOpen) return;
  _isOpen = false;
  for (const plat::Ref<DoorwayElement>& e : _doorwayElements)
    if (DoorwayElement* element = e.get()) element->Close(instant);
}

// `_collides` makes one passage count once: while it is set, contact with further cells of this
// doorway is ignored.
void Doorway::OnSnakeCollideStart(SnakeMover* snake, DoorwayElement* element) {
  if (_collides) return;
  // Held across the raise: a listener may drop the room's last reference to this doorway.
  const std::shared_ptr<Doorway> keep = weak_from_this().lock();
  OnUsed.Raise(this);
  // Stored after OnUsed but before the snake is told, so DoorwayWasHit can already ask for the
  // exit lane, while an OnUsed listener still sees the earlier one.
  _exitElement = plat::Ref<DoorwayElement>(element);
  _collides = true;
  if (snake) snake->DoorwayWasHit(keep);
}

void Doorway::OnSnakeCollideStop(SnakeMover*, DoorwayElement*) { _collides = false; }

int Doorway::GetExitElementIndex() const {
  // Lane 0 is also the answer when no exit cell has been recorded.
  for (std::size_t i = 0; i < _doorwayElements.size(); ++i)
    if (_doorwayElements[i] == _exitElement) return static_cast<int>(i);
  return 0;
}

void Doorway::SetEnterElementIndex(int index) {
  if (_doorwayElements.empty()) {
    _enterElement.Reset();
    return;
  }
  const int last = static_cast<int>(_doorwayElements.size()) - 1;
  // Leaving by lane 4 into a doorway of three cells enters at lane 2, the last one.
  _enterElement = _doorwayElements[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

// Prefers the snake of the room's own level manager and searches the scene only when that chain
// breaks anywhere.
SnakeMover* Doorway::FindSnake() const {
  if (const LevelSegment* room = levelSegment.get())
    if (LevelManager* manager = room->levelManager.get())
      if (SnakeMover* snake = manager->GetSnakeMover()) return snake;
  return plat::FindFirst<SnakeMover>();
}

void Doorway::EnteredDoor() {
  // Set without a contact, so the start reported as the snake comes in is swallowed; the next
  // contact end clears it.
  _collides = true;
  if (SnakeMover* snake = FindSnake()) snake->SetRevivePosition(GetRevivePosition());
}

RevivePosition Doorway::GetRevivePosition() const {
  RevivePosition p;
  // The opposite direction points into the room: for a doorway leading UP with its centre at (3,
  // 8), the revive place is (3, 6).
  const plat::Vec2 out = VectorOf(GetOppositeDirection());
  const plat::Vec3 centre = GetDoorCenter();
  p.worldPosition = {centre.x + 2 * out.x, centre.y + 2 * out.y, centre.z};
  p.reviveAnimationComponent = plat::Ref<plat::Component>(groundReviveIndicator);
  return p;
}

void Doorway::StopParticles() {
  for (const plat::Ref<DoorwayElement>& e : _doorwayElements)
    if (DoorwayElement* element = e.get()) element->StopParticles();
}

void Doorway::Destroy() {
  for (const plat::Ref<DoorwayElement>& e : _doorwayElements) {
    DoorwayElement* element = e.get();
    if (!element) continue;
    // Unhooked before the destruction, so nothing the cell raises on its way out reaches this
    // doorway.
    element->OnSnakeCollideStart.Unsubscribe(plat::Owner(_token), kStartKey);
    element->OnSnakeCollideStop.Unsubscribe(plat::Owner(_token), kStopKey);
    plat::Destroy(&element->object());
  }
}
