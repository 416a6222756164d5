#pragma once
// The cloud preferences manager: makes this platform's system (from its template) and holds the
// settings every system registers synced values with.
#include "frame/ManagerNativeInstance.hpp"
#include "services/cloudprefs/CloudPlayerPrefsSystemAbstract.hpp"

namespace Quillfen::CloudPlayerPrefs {

class CloudPlayerPrefsSettings;

class CloudPlayerPrefs : public ManagerNativeInstance<CloudPlayerPrefs, CloudPlayerPrefsSystemAbstract> {
 public:
  CloudPlayerPrefsSettings* _settings = nullptr;

  CloudPlayerPrefsSettings* GetSettings() const { return _settings; }
};

}  // namespace Quillfen::CloudPlayerPrefs
