#pragma once
// The preference store of a data folder, as a copy of the game opens it at start.
//
// The copy that takes the folder's lock (DataDirLock) owns the file: its commits run on a writer
// thread (BackgroundPrefs over SqlitePrefs), and the lock is held until the store closes. A copy
// that finds the folder held by another starts from what the file holds now, read once without
// changing it, and keeps every change in memory for the session: two copies never both write, so
// nothing the first one stores is lowered or lost. It says so in one log line; the caller tells the
// player.
#include <memory>
#include <string>

#include "platform/prefs/IPrefsBackend.h"

namespace plat {

struct PrefsStore {
  static constexpr const char* kFolderInUse = "in memory (another copy holds the folder)";

  std::unique_ptr<IPrefsBackend> backend;
  bool folderInUse = false;  // another copy holds the folder: the backend is kFolderInUse
};

PrefsStore OpenPrefsStore(const std::string& dir);

}  // namespace plat
