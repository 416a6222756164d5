/*
 * Raises the batch depth on construction and lowers it on destruction.
 */
#include "platform/prefs/PrefsBatch.h"

#include "platform/prefs/PlayerPrefs.h"

namespace plat {

PrefsBatch::PrefsBatch() { PlayerPrefs::BeginBatch(); }
PrefsBatch::~PrefsBatch() { PlayerPrefs::EndBatch(); }

}  // namespace plat
