#pragma once
// A synced whole number, stored as decimal text.
#include "services/cloudprefs/SyncValue.hpp"

namespace Quillfen::CloudPlayerPrefs {

class SyncValueInt : public SyncValue {
 public:
  // The stored text read as a number (0 for text that is not one; the sign is dropped).
  int Int() const;
  void SetInt(int value);
};

}  // namespace Quillfen::CloudPlayerPrefs
