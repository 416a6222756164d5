/*
 * Finds a counted object's graphics by comparing ids, not pointers. FindFor wraps GetGraphicsFor
 * for displays: it reaches the running manager itself and turns each failure into a null result
 * the caller can draw without.
 */
#include "economy/CountedObjectGraphicsManager.hpp"

#include "economy/CountedObject.hpp"
#include "economy/CountedObjectGraphics.hpp"
#include "platform/core/Log.h"

bool CountedObjectGraphicsManager::DoesExist(const CountedObject* countedObject) const {
  return GetGraphicsFor(countedObject) != nullptr;
}

CountedObjectGraphics* CountedObjectGraphicsManager::GetGraphicsFor(const CountedObject* countedObject) const {
  if (!countedObject) return nullptr;
  const std::string id = countedObject->GetId();
  for (CountedObjectGraphics* g : _countedObjectGraphics)
    if (g && g->countedObject && g->countedObject->GetId() == id) return g;
  return nullptr;
}

CountedObjectGraphics* CountedObjectGraphicsManager::FindFor(const CountedObject* countedObject) {
  if (!countedObject) return nullptr;
  CountedObjectGraphicsManager* manager = script();
  // Without a running manager nothing is logged and the id is not marked as reported, so a later
  // lookup can still warn.
  if (!manager) return nullptr;
  if (CountedObjectGraphics* g = manager->GetGraphicsFor(countedObject)) return g;
  // insert gives true in `second` only for an id not yet in the set, which limits the warning to
  // the first miss.
  if (manager->_reportedMissing.insert(countedObject->GetId()).second)
    plat::Log::Warning("No graphics are registered for " + countedObject->GetId() + "; it is shown without an icon");
  return nullptr;
}
