#pragma once
// A synced whole number where the cloud's value always wins.
#include "services/cloudprefs/SyncValueInt.hpp"

namespace Quillfen::CloudPlayerPrefs {

class SyncValueInt_UseServer : public SyncValueInt {
 public:
  std::string GetResolvedValue(const ConflictData& conflict) override;
};

}  // namespace Quillfen::CloudPlayerPrefs
