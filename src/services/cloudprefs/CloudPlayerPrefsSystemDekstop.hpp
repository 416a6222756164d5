#pragma once
// The desktop system: there is no cloud store, so values are plain text in the preference store
// under their id, and they count as synchronised from initialisation on.
#include "services/cloudprefs/CloudPlayerPrefsSystemAbstract.hpp"

namespace Quillfen::CloudPlayerPrefs {

class CloudPlayerPrefsSystemDekstop : public CloudPlayerPrefsSystemAbstract {
 public:
  void InitManager() override;
  void DeleteAllData() override;
  void SetValue(const std::string& id, const std::string& value) override;
  std::string GetValue(const std::string& id) override;
};

}  // namespace Quillfen::CloudPlayerPrefs
