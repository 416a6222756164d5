#pragma once
// One saved value that the platform may mirror to a cloud store, kept as text under `id`. When the
// cloud brings a different value, the value's own rule (GetResolvedValue) settles which one stays.
#include <string>

#include "platform/core/Event.h"
#include "services/cloudprefs/ConflictData.hpp"

namespace Quillfen::CloudPlayerPrefs {

class SyncValue {
 public:
  virtual ~SyncValue() = default;

  std::string id = "sync_value_id";
  // Raised when a cloud change replaced the local value.
  plat::Event<> onSync;

  virtual std::string GetResolvedValue(const ConflictData& conflict) = 0;

  // The active system's text under `id` ("" when absent).
  std::string GetValue() const;
  void SetValue(const std::string& value);
  // Settles a value that arrived from the cloud against the local one.
  void ResolveValue(const std::string& serverValue);
  void DispatchOnSync();
};

}  // namespace Quillfen::CloudPlayerPrefs
