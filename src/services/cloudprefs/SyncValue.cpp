#include "services/cloudprefs/SyncValue.hpp"

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/cloudprefs/CloudPlayerPrefs.hpp"
#include "services/cloudprefs/CloudPlayerPrefsSystemAbstract.hpp"

namespace Quillfen::CloudPlayerPrefs {

namespace {

// Without a system the value would be lost on every write, so it falls back to what the desktop
// system does: the text under the same id in the preference store.
CloudPlayerPrefsSystemAbstract* ActiveSystem() {
  CloudPlayerPrefsSystemAbstract* system = CloudPlayerPrefs::native();
  if (!system) {
    static bool warned = false;
    if (!warned) {
      warned = true;
      plat::Log::Error("No cloud preference system is running; synced values are kept in the preference store");
    }
  }
  return system;
}

}  // namespace

std::string SyncValue::GetValue() const {
  if (CloudPlayerPrefsSystemAbstract* system = ActiveSystem()) return system->GetValue(id);
  return plat::PlayerPrefs::GetString(id, "");
}

void SyncValue::SetValue(const std::string& value) {
  if (CloudPlayerPrefsSystemAbstract* system = ActiveSystem())
    system->SetValue(id, value);
  else
    plat::PlayerPrefs::SetString(id, value);
}

void SyncValue::ResolveValue(const std::string& serverValue) {
  const std::string local = GetValue();
  const std::string resolved = GetResolvedValue(ConflictData(local, serverValue));
  if (resolved == local) return;
  SetValue(resolved);
  DispatchOnSync();
}

void SyncValue::DispatchOnSync() { onSync.Raise(); }

}  // namespace Quillfen::CloudPlayerPrefs
