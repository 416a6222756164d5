/*
 * Chooses the backend for a data folder by trying its lock first: a folder held by another copy
 * gives an in-memory backend seeded from the file, otherwise a SQLite store runs behind a
 * background writer.
 */
#include "platform/prefs/PrefsStore.h"

#include "platform/core/Log.h"
#include "platform/prefs/BackgroundPrefs.h"
#include "platform/prefs/DataDirLock.h"
#include "platform/prefs/InMemoryPrefs.h"
#include "platform/prefs/SqlitePrefs.h"

namespace plat {

PrefsStore OpenPrefsStore(const std::string& dir) {
  PrefsStore store;
  DataDirLock lock = DataDirLock::Acquire(dir);
  if (lock.state() == DataDirLock::State::Busy) {
    std::string error;
    auto rows = std::make_shared<InMemoryPrefs::Store>();
    // The operation log would otherwise grow with each change for the whole session.
    rows->keepLog = false;
    // A read that stops early still returns the rows it got; the session starts with those and the
    // warning carries the error.
    for (PrefEntry& e : SqlitePrefs::ReadSnapshot(dir, &error)) {
      std::string key = e.key;
      rows->rows.insert_or_assign(std::move(key), std::move(e));
    }
    Log::Warning("Another copy of the game is using the data folder \"" + dir +
                 "\": this one keeps its preferences in memory for the session and stores nothing" +
                 (error.empty() ? std::string() : " (the stored values could not all be read: " + error + ")"));
    store.backend = std::make_unique<InMemoryPrefs>(std::move(rows), PrefsStore::kFolderInUse);
    store.folderInUse = true;
    return store;
  }
  // A folder that takes no lock file takes no store either, most likely; the store says so itself.
  if (lock.state() == DataDirLock::State::Failed)
    Log::Warning("The data folder could not be locked (" + lock.error() +
                 "); another copy of the game could use it at the same time");
  auto file = std::make_unique<SqlitePrefs>(dir);
  // Done before wrapping, while the store is still reachable as SqlitePrefs; a lock left in the
  // local variable would be released on return.
  file->HoldLock(std::move(lock));
  store.backend = std::make_unique<BackgroundPrefs>(std::move(file));
  return store;
}

}  // namespace plat
