/*
 * Stores a yes/no as one letter that TypeConversion::GetBool reads back, so writer and reader must
 * change together.
 */
#include "services/cloudprefs/SyncValueBoolean.hpp"

#include "services/cloudprefs/TypeConversion.hpp"

namespace Quillfen::CloudPlayerPrefs {

bool SyncValueBoolean::IsTrue() const { return TypeConversion::GetBool(GetValue()); }

void SyncValueBoolean::SetIsTrue(bool value) { SetValue(value ? "t" : "f"); }

}  // namespace Quillfen::CloudPlayerPrefs
