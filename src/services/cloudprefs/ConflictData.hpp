#pragma once
// The two sides of a value that changed locally and in the cloud; a sync value's rule picks one.
#include <string>
#include <utility>

namespace Quillfen::CloudPlayerPrefs {

struct ConflictData {
  std::string localValue;
  std::string serverValue;

  ConflictData() = default;
  ConflictData(std::string local, std::string server) : localValue(std::move(local)), serverValue(std::move(server)) {}
};

}  // namespace Quillfen::CloudPlayerPrefs
