#pragma once
// A run of door cells on a room's edge through which the snake leaves one room and enters the next.
// Owned by its room (shared), referred to weakly by everyone else; it follows its door cells' contact
// with the head and opens and closes them together.
#include <memory>
#include <optional>
#include <vector>

#include "frame/Grid.hpp"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Owner.h"
#include "snake/IReviveElement.hpp"
#include "world/DoorwayElement.hpp"

class LevelSegment;
class ReviveGroundIndicator;
class SnakeMover;

class Doorway : public std::enable_shared_from_this<Doorway>, public IReviveElement {
 public:
  Doorway() = default;
  Doorway(const Doorway&) = delete;
  Doorway& operator=(const Doorway&) = delete;
  ~Doorway() override;

  plat::Event<Doorway*> OnOpened;  // after it opened
  // After an opening the player sees and hears: the door parts slide away (a room opens its doorways
  // so when its last key is collected); instant openings (coming in, rooms open on arrival) are quiet.
  plat::Event<Doorway*> OnSlidOpen;
  plat::Event<Doorway*> OnUsed;  // the head first entered one of its open door cells

  plat::Ref<ReviveGroundIndicator> groundReviveIndicator;  // placed at its centre by its room, or none
  plat::Ref<LevelSegment> levelSegment;                    // set when its room keeps it

  // Groups door cells into doorways: each doorway is walked from the first remaining cell through its
  // first neighbour still ungrouped (up, right, down, left), so a straight run met first at one of its
  // ends (the parse order does this) becomes one doorway ordered from that end.
  static std::vector<std::shared_ptr<Doorway>> GetConnectedElements(const std::vector<DoorwayElement*>& levelElements);

  void AddElement(DoorwayElement& element);
  const std::vector<plat::Ref<DoorwayElement>>& GetDoorwayElements() const { return _doorwayElements; }

  // The side of the room it leads out of: NONE without elements.
  ::Direction GetDirection() const;
  ::Direction GetOppositeDirection() const;
  // The world position of its middle cell (the second; the only one of a one-cell doorway).
  plat::Vec3 GetDoorCenter() const;

  void Open(bool instant);
  void Close(bool instant);
  bool IsOpen() const { return _isOpen; }

  void OnSnakeCollideStart(SnakeMover* snake, DoorwayElement* element);
  void OnSnakeCollideStop(SnakeMover* snake, DoorwayElement* element);

  // The lane the snake left by, and the one it comes in on (clamped to this doorway's cells, so a
  // wider doorway leads into a narrower one's outermost cell).
  int GetExitElementIndex() const;
  void SetEnterElementIndex(int index);
  DoorwayElement* GetEnterElement() const { return _enterElement.get(); }
  // The world position of the enter cell, where the snake comes in; none without one.
  std::optional<plat::Vec3> GetEnterPosition() const;
  DoorwayElement* GetExitElement() const { return _exitElement.get(); }

  // The snake came in through this doorway: touching its own cells while coming in is not a use,
  // and a revive now happens here.
  void EnteredDoor();
  // Two cells into the room from the middle cell, lit by the ground indicator.
  RevivePosition GetRevivePosition() const override;

  void StopParticles();
  // Unhooks and destroys its door cells (the doorway was turned into wall).
  void Destroy();

 private:
  ::Direction ComputeDirection() const;
  SnakeMover* FindSnake() const;

  std::vector<plat::Ref<DoorwayElement>> _doorwayElements;
  mutable ::Direction _cachedDirection = ::Direction::NONE;  // until first computed
  plat::Ref<DoorwayElement> _exitElement, _enterElement;
  bool _collides = false;
  bool _isOpen = false;
  plat::LifetimeToken _token;  // owns the subscriptions to the door cells
};
