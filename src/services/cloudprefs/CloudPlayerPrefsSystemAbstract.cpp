/*
 * Gives every system the same start-up: fetch the settings, then announce the sync and wipe the
 * store if asked. InitManager must come before DispatchOnSynced, which without settings only
 * raises the event.
 */
#include "services/cloudprefs/CloudPlayerPrefsSystemAbstract.hpp"

#include "frame/StringUtils.hpp"
#include "platform/scene/Object.h"
#include "services/cloudprefs/CloudPlayerPrefs.hpp"
#include "services/cloudprefs/CloudPlayerPrefsSettings.hpp"

namespace Quillfen::CloudPlayerPrefs {

void CloudPlayerPrefsSystemAbstract::InitManager() {
  // The system is made under its manager's object while the manager initialises.
  CloudPlayerPrefs* manager = object().GetComponentInParent<CloudPlayerPrefs>(false);
  // With no manager among the parents, the global instance serves.
  if (!manager && CloudPlayerPrefs::HasInstance()) manager = CloudPlayerPrefs::script();
  globalSettings = manager ? manager->GetSettings() : nullptr;
  if (!globalSettings) LogError("No cloud preference settings; synced values are not registered.");
  Manager::InitManager();
}

void CloudPlayerPrefsSystemAbstract::DispatchOnSynced() {
  // Raised before the wipe, so subscribers called here run while the stored values are still
  // present.
  onSync.Raise();
  if (!globalSettings || !globalSettings->DeleteDataOnStartup() || _deleteAllDataWasRun) return;
  // Set before deleting, so a dispatch made from within DeleteAllData cannot start a second wipe.
  _deleteAllDataWasRun = true;
  LogWarning("Deleting every stored preference at start-up (the settings ask for it).");
  DeleteAllData();
}

std::string CloudPlayerPrefsSystemAbstract::MakeGameCenterSafe(std::string_view text) {
  return Quillfen::Utils::StringUtils::MakeGameCenterSafe(text);
}

}  // namespace Quillfen::CloudPlayerPrefs
