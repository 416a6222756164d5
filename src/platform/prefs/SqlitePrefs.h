#pragma once
// The desktop preference backend: <dir>/prefs.sqlite, one row per key,
// prefs(key TEXT PRIMARY KEY, type INTEGER, i INTEGER, f REAL, s TEXT). WAL with synchronous=FULL,
// and every change is its own transaction, so a crash loses nothing that was already returned.
// FULL rather than NORMAL: in WAL mode NORMAL may lose the last commits on a power cut.
//
// Opening: a file whose content is damaged (not a database, failed integrity check, a prefs table
// of another shape) is moved aside as prefs.sqlite.corrupt-<utc> with an error line, and a new
// store is started. A file that merely cannot be opened right now (locked by another copy of the
// game, no permission, I/O error) is left alone: the session then keeps its preferences in memory.
//
// A copy of the game that does not own the data folder (DataDirLock) only reads the store once,
// through ReadSnapshot, which never changes the file.
#include <memory>
#include <string>

#include "platform/prefs/DataDirLock.h"
#include "platform/prefs/IPrefsBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace plat {

class SqlitePrefs final : public IPrefsBackend {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";

  // Opens (or creates) the store in `dir`, which is created when missing.
  explicit SqlitePrefs(const std::string& dir, int busyTimeoutMs = 1000);
  ~SqlitePrefs() override;
  SqlitePrefs(const SqlitePrefs&) = delete;
  SqlitePrefs& operator=(const SqlitePrefs&) = delete;

  // The rows of the store in `dir` as they are now, read without changing anything: no log mode, no
  // table made, a damaged file left where it is. No file is no rows. On a refusal, `error` says why
  // and the rows read so far are returned.
  static std::vector<PrefEntry> ReadSnapshot(const std::string& dir, std::string* error = nullptr);

  const std::string& path() const { return path_; }
  bool IsOpen() const { return db_ != nullptr; }
  // Keeps the folder's lock until the store closes, after its last commit.
  void HoldLock(DataDirLock lock) { lock_ = std::move(lock); }

  std::vector<PrefEntry> LoadAll() override;
  bool Write(const PrefEntry& entry) override;
  bool Delete(std::string_view key) override;
  bool DeleteAll() override;
  bool BeginBatch() override;
  bool CommitBatch() override;
  void Close() override;
  std::string LastError() const override { return lastError_; }
  std::string Where() const override;

 private:
  struct DbCloser {
    void operator()(sqlite3* db) const;
  };
  struct StmtFinalizer {
    void operator()(sqlite3_stmt* s) const;
  };
  using Db = std::unique_ptr<sqlite3, DbCloser>;
  using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;
  enum class OpenResult { Ok, Damaged, Unavailable };

  OpenResult TryOpen(std::string& reason);
  std::string MoveAside(std::string& error) const;
  bool Run(sqlite3_stmt* s);  // one step of a change statement, then reset
  bool Fail();                // records the connection's error text; returns false
  void Release();

  std::string path_;
  int busyTimeoutMs_;
  bool inBatch_ = false;
  std::string lastError_;
  std::string openError_;  // why the store could not be opened
  DataDirLock lock_;
  // The statements come after the connection, so they are finalized before it closes.
  Db db_;
  Stmt upsert_, delete_, deleteAll_, begin_, commit_, rollback_, selectAll_;
};

}  // namespace plat
