#pragma once
// A platform's store of synced values. Every system keeps the values locally; a cloud-backed one
// also mirrors writes and resolves values changed on other devices. `onSync` tells users that
// their values are in step with the cloud (at once where there is no cloud).
#include <string>
#include <string_view>

#include "frame/Manager.hpp"
#include "platform/core/Event.h"

namespace Quillfen::CloudPlayerPrefs {

class CloudPlayerPrefsSettings;

class CloudPlayerPrefsSystemAbstract : public Manager {
 public:
  plat::Event<> onSync;
  CloudPlayerPrefsSettings* globalSettings = nullptr;

  // Takes the manager's settings.
  void InitManager() override;
  virtual void DeleteAllData() {}
  virtual void SetValue(const std::string& id, const std::string& value) = 0;
  virtual std::string GetValue(const std::string& id) = 0;

  CloudPlayerPrefsSettings* GetGlobalSettings() const { return globalSettings; }
  // Raises onSync; then, once per run and only when the settings ask for it, wipes the store.
  void DispatchOnSynced();
  bool DeleteAllDataWasRun() const { return _deleteAllDataWasRun; }

  // Lower-cased; only a-z, 0-9 and "_" kept.
  static std::string MakeGameCenterSafe(std::string_view text);

 protected:
  bool _deleteAllDataWasRun = false;
};

}  // namespace Quillfen::CloudPlayerPrefs
