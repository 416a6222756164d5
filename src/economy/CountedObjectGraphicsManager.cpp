/*
 * Matches a counted object to its graphics entry by comparing ids in a linear search over a list
 * of asset pointers. ReadFields fills that list from asset names; GetGraphicsFor searches it, and
 * both DoesExist and the static FindFor rely on that search. FindFor runs it on the current
 * manager and logs a warning for a miss.
 */
#include "economy/CountedObjectGraphicsManager.hpp"

#include <string>

#include "economy/CountedObject.hpp"
#include "economy/CountedObjectGraphics.hpp"
#include "platform/core/Log.h"
#include "platform/scene/Assets.h"

bool CountedObjectGraphicsManager::DoesExist(const CountedObject* countedObject) const {
  return GetGraphicsFor(countedObject) != nullptr;
}

CountedObjectGraphics* CountedObjectGraphicsManager::GetGraphicsFor(const CountedObject* countedObject) const {
  if (!countedObject) return nullptr;
  const std::string id = countedObject->GetId();
  // Ids are compared, not pointers, so two objects with the same saveId share one entry. Null
  // entries and entries without an object are skipped.
  for (CountedObjectGraphics* g : _countedObjectGraphics)
    if (g && g->countedObject && g->countedObject->GetId() == id) return g;
  return nullptr;
}

CountedObjectGraphics* CountedObjectGraphicsManager::FindFor(const CountedObject* countedObject) {
  if (!countedObject) return nullptr;
  CountedObjectGraphicsManager* manager = script();
  if (!manager) return nullptr;
  if (CountedObjectGraphics* g = manager->GetGraphicsFor(countedObject)) return g;
  // insert(...).second is true only when the id was not yet in the set, so a second miss for the
  // same id stays silent.
  if (manager->_reportedMissing.insert(countedObject->GetId()).second)
    plat::Log::Warning("No graphics are registered for " + countedObject->GetId() + "; it is shown without an icon");
  return nullptr;
}

void CountedObjectGraphicsManager::ReadFields(const plat::FieldReader& r) {
  const nlohmann::json* list = r.Raw("_countedObjectGraphics");
  if (!list) return;
  if (!list->is_array()) return r.Error("_countedObjectGraphics", "expected a list of {\"asset\": name}");
  // Cleared only after the field proved to be a list, so an absent or malformed field keeps the
  // earlier entries. A bad element is reported with its index and skipped, and the rest still
  // load.
  _countedObjectGraphics.clear();
  for (std::size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& entry = (*list)[i];
    const std::string where = "_countedObjectGraphics[" + std::to_string(i) + "]";
    if (!entry.is_object() || !entry.contains("asset") || !entry["asset"].is_string()) {
      r.Error(where, "expected {\"asset\": name}");
      continue;
    }
    if (CountedObjectGraphics* g = plat::Assets::Load<CountedObjectGraphics>(entry["asset"].get<std::string>()))
      _countedObjectGraphics.push_back(g);
    else
      r.Error(where, "names no loadable CountedObjectGraphics");
  }
}
