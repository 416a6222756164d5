#pragma once
// The registry of synced values and the start-up options of the cloud preferences.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Assets.h"
#include "services/cloudprefs/SyncValue.hpp"

namespace Quillfen::CloudPlayerPrefs {

class CloudPlayerPrefsSettings : public plat::DataAsset {
 public:
  // A debugging aid: wipes the whole preference store at the first sync of a run. Off unless authored.
  bool _deleteDataOnStartup = false;
  // Values live as long as their users and this registry; both hold them.
  std::vector<std::shared_ptr<SyncValue>> syncList;

  bool DeleteDataOnStartup() const { return _deleteDataOnStartup; }
  // Appends the value; the id lookup is rebuilt on its next use.
  void AddValue(std::shared_ptr<SyncValue> value);
  // The last registered value with this id, or none (with a warning).
  SyncValue* GetValueById(const std::string& id);

  void ReadFields(const plat::FieldReader& r) override;

 private:
  std::map<std::string, SyncValue*> _syncDict;
  bool _syncDictBuilt = false;
};

}  // namespace Quillfen::CloudPlayerPrefs
