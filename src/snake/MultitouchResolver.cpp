/*
 * Keeps one record per finger id and passes finger events on to listeners; it leaves creating and
 * removing records to the code that reads the input.
 */
#include "snake/MultitouchResolver.hpp"

std::shared_ptr<FingerData> MultitouchResolver::GetFingerData(int id, bool create) {
  if (auto it = fingers.find(id); it != fingers.end()) return it->second;
  if (!create) return nullptr;
  auto data = std::make_shared<FingerData>(id);
  fingers.emplace(id, data);
  return data;
}

void MultitouchResolver::RemoveFingerData(int id) { fingers.erase(id); }

void MultitouchResolver::DispatchFingerDown(const FingerData& data) {
  // Counted first, so listeners of this event already find it in GetTotalTaps.
  ++_totalTaps;
  onFingerDown.Raise(data);
}

void MultitouchResolver::DispatchFingerUp(const FingerData& data) { onFingerUp.Raise(data); }

void MultitouchResolver::DispatchFingerMove(const FingerData& data) { onFingerMove.Raise(data); }
