/*
 * Gives each registered entity a slot and a generation, so a stored pair can be checked later
 * without touching a dead object. Destroying an entity releases its slot for reuse. The tables are
 * shared by the whole process and have no locking.
 */
#include "platform/core/Handle.h"

#include <limits>

namespace plat {

Entity::~Entity() { Registry::Release(*this); }

std::vector<Registry::Slot>& Registry::Slots() {
  static std::vector<Slot> slots(1);  // slot 0 is never used
  return slots;
}

std::vector<std::uint32_t>& Registry::FreeSlots() {
  static std::vector<std::uint32_t> free;
  return free;
}

void Registry::Register(Entity& e) {
  if (e.generation_ != 0) return;
  auto& slots = Slots();
  auto& free = FreeSlots();
  std::uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots.size());
    slots.push_back({});
  }
  Slot& s = slots[index];
  s.entity = &e;
  // A reused slot gets a new generation: if slot 3 was held under 1, its next entity gets 2 and
  // Resolve(3, 1) returns null.
  s.generation += 1;
  e.slot_ = index;
  e.generation_ = s.generation;
}

void Registry::Release(Entity& e) {
  if (e.generation_ == 0) return;
  auto& slots = Slots();
  Slot& s = slots[e.slot_];
  if (s.entity == &e) {
    s.entity = nullptr;
    // A slot near the counter's limit is retired, so its generation never wraps to 0, the mark of
    // an unregistered entity.
    if (s.generation < std::numeric_limits<std::uint32_t>::max() - 1) FreeSlots().push_back(e.slot_);
  }
  e.generation_ = 0;
}

Entity* Registry::Resolve(std::uint32_t slot, std::uint32_t generation) {
  auto& slots = Slots();
  if (slot >= slots.size()) return nullptr;
  const Slot& s = slots[slot];
  return (s.generation == generation) ? s.entity : nullptr;
}

std::size_t Registry::LiveCount() {
  std::size_t n = 0;
  for (const Slot& s : Slots())
    if (s.entity) ++n;
  return n;
}

}  // namespace plat
