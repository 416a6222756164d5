#pragma once
// Where the preference facade keeps its values. The facade holds the typed table that every read
// sees; a backend only loads everything once and then mirrors each change.
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/PrefEntry.h"

namespace plat {

class IPrefsBackend {
 public:
  virtual ~IPrefsBackend() = default;

  // Every stored entry, in key order. Called once when the backend is installed.
  virtual std::vector<PrefEntry> LoadAll() = 0;

  // Each change is durable when the call returns true, unless a batch is open, in which case it
  // becomes durable at CommitBatch. On false, LastError() says why.
  virtual bool Write(const PrefEntry& entry) = 0;
  virtual bool Delete(std::string_view key) = 0;
  virtual bool DeleteAll() = 0;
  virtual bool BeginBatch() = 0;
  virtual bool CommitBatch() = 0;

  // Commits an open batch and releases the storage. Later calls fail.
  virtual void Close() = 0;

  virtual std::string LastError() const = 0;

  // Where the values go, for the dump and the log: "file <path>", or "in memory" with the reason.
  virtual std::string Where() const { return "in memory"; }
};

}  // namespace plat
