/*
 * Writes a number as decimal text and reads it back through TypeConversion, so 12 is kept as "12".
 */
#include "services/cloudprefs/SyncValueInt.hpp"

#include <string>

#include "services/cloudprefs/TypeConversion.hpp"

namespace Quillfen::CloudPlayerPrefs {

int SyncValueInt::Int() const { return TypeConversion::GetInt(GetValue()); }

void SyncValueInt::SetInt(int value) { SetValue(std::to_string(value)); }

}  // namespace Quillfen::CloudPlayerPrefs
