/*
 * Settles a conflict by or-ing both sides and writing the result afresh, so "f" against "1" gives
 * "t".
 */
#include "services/cloudprefs/SyncValueBoolean_TrueOverFalse.hpp"

#include "services/cloudprefs/TypeConversion.hpp"

namespace Quillfen::CloudPlayerPrefs {

std::string SyncValueBoolean_TrueOverFalse::GetResolvedValue(const ConflictData& conflict) {
  return TypeConversion::GetBool(conflict.localValue) || TypeConversion::GetBool(conflict.serverValue) ? "t" : "f";
}

}  // namespace Quillfen::CloudPlayerPrefs
