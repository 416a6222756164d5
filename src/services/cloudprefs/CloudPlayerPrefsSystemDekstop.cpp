/*
 * Keeps synced values in the local preference store and reports them as synced at the end of
 * initialisation.
 */
#include "services/cloudprefs/CloudPlayerPrefsSystemDekstop.hpp"

#include "platform/prefs/PlayerPrefs.h"

namespace Quillfen::CloudPlayerPrefs {

void CloudPlayerPrefsSystemDekstop::InitManager() {
  // The base fetches the settings that DispatchOnSynced reads; in the other order the requested
  // wipe would be skipped.
  CloudPlayerPrefsSystemAbstract::InitManager();
  DispatchOnSynced();
}

void CloudPlayerPrefsSystemDekstop::DeleteAllData() { plat::PlayerPrefs::DeleteAll(); }

void CloudPlayerPrefsSystemDekstop::SetValue(const std::string& id, const std::string& value) {
  plat::PlayerPrefs::SetString(id, value);
}

std::string CloudPlayerPrefsSystemDekstop::GetValue(const std::string& id) {
  return plat::PlayerPrefs::GetString(id, "");
}

}  // namespace Quillfen::CloudPlayerPrefs
