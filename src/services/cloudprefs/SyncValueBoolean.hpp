#pragma once
// A synced yes/no, stored as "t" or "f".
#include "services/cloudprefs/SyncValue.hpp"

namespace Quillfen::CloudPlayerPrefs {

class SyncValueBoolean : public SyncValue {
 public:
  // True exactly when the stored text is "1" or "t" (absent text reads as false).
  bool IsTrue() const;
  void SetIsTrue(bool value);
};

}  // namespace Quillfen::CloudPlayerPrefs
