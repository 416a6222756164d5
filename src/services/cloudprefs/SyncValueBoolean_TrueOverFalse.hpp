#pragma once
// A synced yes/no where a yes on either side wins (something unlocked on one device stays
// unlocked everywhere).
#include "services/cloudprefs/SyncValueBoolean.hpp"

namespace Quillfen::CloudPlayerPrefs {

class SyncValueBoolean_TrueOverFalse : public SyncValueBoolean {
 public:
  // "t" when the local or the server text reads true, else "f".
  std::string GetResolvedValue(const ConflictData& conflict) override;
};

}  // namespace Quillfen::CloudPlayerPrefs
