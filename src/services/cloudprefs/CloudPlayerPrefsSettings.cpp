/*
 * Registers synced values and finds them by id through a map built on first use. The map holds
 * bare pointers to values that the list keeps alive, so AddValue discards it and the next lookup
 * builds it again.
 */
#include "services/cloudprefs/CloudPlayerPrefsSettings.hpp"

#include "platform/core/Log.h"
#include "services/cloudprefs/CloudPlayerPrefs.hpp"

namespace Quillfen::CloudPlayerPrefs {

void CloudPlayerPrefsSettings::AddValue(std::shared_ptr<SyncValue> value) {
  if (!value) return;
  // Add values through here: one pushed straight onto the list after a lookup would not be found.
  syncList.push_back(std::move(value));
  _syncDict.clear();
  _syncDictBuilt = false;
}

SyncValue* CloudPlayerPrefsSettings::GetValueById(const std::string& id) {
  if (!_syncDictBuilt) {
    for (const auto& v : syncList)
      if (v) _syncDict[v->id] = v.get();  // a later value with the same id replaces an earlier one
    _syncDictBuilt = true;
  }
  if (auto it = _syncDict.find(id); it != _syncDict.end()) return it->second;
  const std::string message = "'" + id + "' sync value was not found";
  // A lookup can come before the manager exists, so the warning then goes to the plain log.
  if (CloudPlayerPrefs::HasInstance())
    CloudPlayerPrefs::script()->LogWarning(message);
  else
    plat::Log::Warning(message);
  return nullptr;
}

void CloudPlayerPrefsSettings::ReadFields(const plat::FieldReader& r) {
  r.Read("_deleteDataOnStartup", _deleteDataOnStartup);
}

}  // namespace Quillfen::CloudPlayerPrefs
