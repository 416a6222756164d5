#include "platform/prefs/SqlitePrefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/WallClock.h"

namespace plat {
namespace fs = std::filesystem;

namespace {

// Only fixed SQL text lives here; keys and values always travel as bound parameters.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type INTEGER, i INTEGER, f REAL, s TEXT)";
// The parameter numbers are the ones Write binds. REPLACE swaps the whole row, so no value of an
// earlier type survives.
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs(key, type, i, f, s) VALUES(?1, ?2, ?3, ?4, ?5)";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
// The column order fixes the indices 0 to 4 that Decode uses.
constexpr const char* kSelectAll = "SELECT key, type, i, f, s FROM prefs ORDER BY key";
// Gives no rows when the table does not exist, which is how TryOpen recognises a new store.
constexpr const char* kTableInfo = "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid";

// pk is the column's position within the primary key, counted from 1, or 0 when it is not part of
// it.
struct ColumnShape {
  const char* name;
  const char* type;
  int pk;
};
// Must stay in step with kCreateTable, or a store made by this code would be taken for damaged at
// its next opening.
constexpr std::array<ColumnShape, 5> kExpectedColumns{{
    {"key", "TEXT", 1},
    {"type", "INTEGER", 0},
    {"i", "INTEGER", 0},
    {"f", "REAL", 0},
    {"s", "TEXT", 0},
}};

// Content faults: the file is not ours to read, so it goes aside. Everything else (busy, locked,
// permissions, I/O, full disk) may pass, and moving a good file aside would lose the player's data.
bool IsDamage(int rc) {
  // Extended result codes keep the primary code in the low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff
  // is 11, SQLITE_CORRUPT.
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[k]) != lower(b[k])) return false;
  }
  return true;
}

// NULL becomes an empty string. The explicit byte count keeps text with embedded zero bytes whole.
std::string TextColumn(sqlite3_stmt* s, int col) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  const int bytes = sqlite3_column_bytes(s, col);  // after column_text, as SQLite asks
  return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

// One row as a typed entry; nullopt when the row cannot be one of ours.
std::optional<PrefEntry> Decode(sqlite3_stmt* s) {
  // SQLite allows NULL in a TEXT primary key, so this has to be checked.
  if (sqlite3_column_type(s, 0) == SQLITE_NULL) return std::nullopt;
  std::string key = TextColumn(s, 0);
  // Read as 64 bits, because a 32-bit read would cut 4294967296 down to 0 and pass it off as an
  // Int.
  switch (sqlite3_column_int64(s, 1)) {
    case static_cast<int>(PrefType::Int): {
      if (sqlite3_column_type(s, 2) == SQLITE_NULL) return std::nullopt;
      const std::int64_t v = sqlite3_column_int64(s, 2);
      // 2147483648 is one past the largest 32-bit int; such a row is rejected and not wrapped to a
      // negative number.
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
      return PrefEntry::Int(std::move(key), static_cast<int>(v));
    }
    case static_cast<int>(PrefType::Float):
      // The exact bits are kept in `i`: a REAL column turns NaN into NULL and -0 into 0.
      if (sqlite3_column_type(s, 2) != SQLITE_NULL)
        return PrefEntry::Float(std::move(key),
                                std::bit_cast<float>(static_cast<std::uint32_t>(sqlite3_column_int64(s, 2))));
      // Without stored bits the REAL column is used, narrowed from double.
      if (sqlite3_column_type(s, 3) != SQLITE_NULL)
        return PrefEntry::Float(std::move(key), static_cast<float>(sqlite3_column_double(s, 3)));
      return std::nullopt;
    case static_cast<int>(PrefType::String):
      if (sqlite3_column_type(s, 4) == SQLITE_NULL) return std::nullopt;
      return PrefEntry::String(std::move(key), TextColumn(s, 4));
    default:
      return std::nullopt;
  }
}

// Every row of a prepared SELECT of kSelectAll, skipping (with a line) rows that are not ours. False
// when the read stopped early.
bool ReadRows(sqlite3_stmt* s, std::vector<PrefEntry>& out) {
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    if (auto entry = Decode(s))
      out.push_back(std::move(*entry));
    else
      Log::Warning("Preference store: skipped an unreadable entry \"" + TextColumn(s, 0) + "\"");
  }
  sqlite3_reset(s);
  return rc == SQLITE_DONE;
}

std::string UtcStamp() {
  const CivilTime t = WallClock().UtcNow();
  char buf[32];
  // Zero padding makes the names sort by time, and there is no colon, which Windows forbids in
  // file names.
  std::snprintf(buf, sizeof buf, "%04d%02d%02dT%02d%02d%02dZ", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return buf;
}

}  // namespace

void SqlitePrefs::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqlitePrefs::StmtFinalizer::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

SqlitePrefs::SqlitePrefs(const std::string& dir, int busyTimeoutMs)
    : path_((fs::path(dir) / kFileName).string()), busyTimeoutMs_(busyTimeoutMs) {
  std::string reason;
  OpenResult result = TryOpen(reason);
  if (result == OpenResult::Damaged) {
    std::string moveError;
    const std::string moved = MoveAside(moveError);
    if (moved.empty()) {
      Log::Error("Preference store \"" + path_ + "\" is damaged (" + reason + ") and could not be moved aside (" +
                 moveError + "); preferences are kept in memory for this session");
      lastError_ = openError_ = reason;
      return;
    }
    Log::Error("Preference store \"" + path_ + "\" is damaged (" + reason + "); moved it to \"" + moved +
               "\" and started a new one");
    result = TryOpen(reason);
  }
  if (result != OpenResult::Ok) {
    Log::Error("Preference store \"" + path_ + "\" could not be opened (" + reason +
               "); preferences are kept in memory for this session");
    lastError_ = openError_ = reason;
  }
}

SqlitePrefs::~SqlitePrefs() { Close(); }

// Works on locals and moves them into the members only at the very end, so a failed attempt leaves
// the object as it was. Failing returns set reason.
SqlitePrefs::OpenResult SqlitePrefs::TryOpen(std::string& reason) {
  std::error_code ec;
  fs::create_directories(fs::path(path_).parent_path(), ec);  // an existing folder is no error
  if (ec) {
    reason = "cannot create its folder: " + ec.message();
    return OpenResult::Unavailable;
  }

  sqlite3* raw = nullptr;
  const int openRc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Db db(raw);  // before the statements, so they are finalized first on every return
  if (openRc != SQLITE_OK) {
    // A failed open can still hand back a handle, which holds the better message and must be
    // closed; db already owns it here.
    reason = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(openRc);
    return IsDamage(openRc) ? OpenResult::Damaged : OpenResult::Unavailable;
  }
  // Set before the first statement, so that even the checks wait for a lock held by another
  // connection.
  sqlite3_busy_timeout(db.get(), busyTimeoutMs_);

  auto failed = [&](int rc) {
    reason = sqlite3_errmsg(db.get());
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
  };
  auto prepare = [&](const char* sql, Stmt& out) {
    sqlite3_stmt* s = nullptr;
    const int rc = sqlite3_prepare_v2(db.get(), sql, -1, &s, nullptr);
    out.reset(s);
    return rc;
  };

  // Read-only checks first, so a file that goes aside is kept exactly as it was found.
  int rc;
  {
    // The first read of the file: a file of another kind fails here.
    Stmt check;
    if ((rc = prepare("PRAGMA quick_check", check)) != SQLITE_OK) return failed(rc);
    if ((rc = sqlite3_step(check.get())) != SQLITE_ROW) return failed(rc);
    const std::string verdict = TextColumn(check.get(), 0);
    // The step yields a row for a damaged file too; only the text "ok" means that no fault was
    // found.
    if (verdict != "ok") {
      // One log line: SQLite's report spans lines and can be long.
      std::string brief = verdict.substr(0, 160);
      std::replace(brief.begin(), brief.end(), '\n', ' ');
      reason = "integrity check: " + brief;
      return OpenResult::Damaged;
    }
  }
  bool hasTable = false;
  {
    Stmt info;
    if ((rc = prepare(kTableInfo, info)) != SQLITE_OK) return failed(rc);
    std::size_t n = 0;
    bool sameShape = true;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
      // Counting goes on past the expected columns, but comparing stops, so the index stays in
      // range.
      if (n < kExpectedColumns.size()) {
        const ColumnShape& want = kExpectedColumns[n];
        sameShape = sameShape && TextColumn(info.get(), 0) == want.name &&
                    SameTextIgnoringCase(TextColumn(info.get(), 1), want.type) &&
                    sqlite3_column_int(info.get(), 2) == want.pk;
      }
      ++n;
    }
    if (rc != SQLITE_DONE) return failed(rc);
    // No rows (n is 0) means a new store. A table with a sixth column ends at n = 6 and is refused
    // even though its first five match.
    if (n != 0 && (!sameShape || n != kExpectedColumns.size())) {
      reason = "table prefs has an unexpected layout";
      return OpenResult::Damaged;
    }
    hasTable = n != 0;
  }
  {
    Stmt mode;
    if ((rc = prepare("PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return failed(rc);
    if ((rc = sqlite3_step(mode.get())) != SQLITE_ROW) return failed(rc);
    const std::string journal = TextColumn(mode.get(), 0);
    // If WAL cannot be used, SQLite answers with the mode still in force instead of an error. The
    // store works that way too, so this is only a warning.
    if (journal != "wal")
      Log::Warning("Preference store \"" + path_ + "\" runs without write-ahead log (journal mode " + journal + ")");
  }
  // FULL syncs the log at each commit. With NORMAL in WAL mode a power cut could lose the latest
  // commits, against the promise that a change is durable on return.
  if ((rc = sqlite3_exec(db.get(), "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK)
    return failed(rc);
  if (!hasTable && (rc = sqlite3_exec(db.get(), kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK)
    return failed(rc);

  // Prepared after the table exists, because SQLite compiles statements against the schema. BEGIN
  // IMMEDIATE takes the write lock at once, so a competing writer shows up when the batch starts
  // and not in the middle of it.
  Stmt upsert, del, delAll, begin, commit, rollback, select;
  if ((rc = prepare(kUpsert, upsert)) != SQLITE_OK || (rc = prepare(kDelete, del)) != SQLITE_OK ||
      (rc = prepare(kDeleteAll, delAll)) != SQLITE_OK || (rc = prepare("BEGIN IMMEDIATE", begin)) != SQLITE_OK ||
      (rc = prepare("COMMIT", commit)) != SQLITE_OK || (rc = prepare("ROLLBACK", rollback)) != SQLITE_OK ||
      (rc = prepare(kSelectAll, select)) != SQLITE_OK)
    return failed(rc);
  // Read every row once, so damage deep in the table shows now and not halfway through a load.
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
  }
  // Ends the read and rewinds the statement, so that LoadAll starts at the first row.
  sqlite3_reset(select.get());
  if (rc != SQLITE_DONE) return failed(rc);

  db_ = std::move(db);
  upsert_ = std::move(upsert);
  delete_ = std::move(del);
  deleteAll_ = std::move(delAll);
  begin_ = std::move(begin);
  commit_ = std::move(commit);
  rollback_ = std::move(rollback);
  selectAll_ = std::move(select);
  return OpenResult::Ok;
}

// Returns the new name, or an empty string with error set when the main file could not be renamed.
// If the stamped name is taken, endings "-2", "-3" and so on are tried.
std::string SqlitePrefs::MoveAside(std::string& error) const {
  const std::string base = path_ + ".corrupt-" + UtcStamp();
  std::string target = base;
  // Never overwrite an earlier damaged file that was set aside in the same second.
  for (int n = 2; fs::exists(target) || fs::exists(target + "-wal"); ++n) target = base + "-" + std::to_string(n);

  std::error_code ec;
  // The main file goes first: if this fails, its logs have not been touched and still belong to
  // it.
  fs::rename(path_, target, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  // A log left beside the file would be replayed into the new store, so it goes along with it.
  for (const char* suffix : {"-wal", "-journal"}) {
    const std::string from = path_ + suffix;
    if (!fs::exists(from, ec)) continue;
    // Keeping the suffix after the new name lets SQLite still pair the moved file with its log. A
    // log that cannot be moved is removed instead.
    fs::rename(from, target + suffix, ec);
    if (ec) fs::remove(from, ec);
  }
  fs::remove(path_ + "-shm", ec);  // only an index of the log, rebuilt on open
  return target;
}

// Returns false so that callers can write "return Fail()". Without a connection an earlier reason,
// such as why the open failed, is kept.
bool SqlitePrefs::Fail() {
  lastError_ = db_ ? sqlite3_errmsg(db_.get()) : (lastError_.empty() ? "store is closed" : lastError_);
  return false;
}

// Runs a statement that yields no rows and whose parameters are already bound, then leaves it
// ready for the next use.
bool SqlitePrefs::Run(sqlite3_stmt* s) {
  const int rc = sqlite3_step(s);
  bool ok = rc == SQLITE_DONE;
  // The message belongs to the connection, so it is taken before later calls can replace it.
  if (!ok) Fail();
  sqlite3_reset(s);
  // Unbound parameters read as NULL. Write relies on this: an Int saved after a String must not
  // carry the old text along.
  sqlite3_clear_bindings(s);
  // Some errors (a full disk, I/O) make SQLite roll the whole open transaction back.
  if (inBatch_ && sqlite3_get_autocommit(db_.get())) {
    // A successful COMMIT passes here as well, since it also turns autocommit back on; only a
    // failed statement gets the extra note.
    inBatch_ = false;
    if (!ok) lastError_ += "; the open batch was rolled back";
  }
  return ok;
}

std::vector<PrefEntry> SqlitePrefs::LoadAll() {
  std::vector<PrefEntry> all;
  if (!db_) return all;
  if (!ReadRows(selectAll_.get(), all))
    Log::Error("Preference store \"" + path_ + "\" could not be read completely (" + sqlite3_errmsg(db_.get()) + ")");
  return all;
}

std::vector<PrefEntry> SqlitePrefs::ReadSnapshot(const std::string& dir, std::string* error) {
  std::vector<PrefEntry> rows;
  const std::string path = (fs::path(dir) / kFileName).string();
  std::error_code ec;
  if (!fs::exists(path, ec)) return rows;
  sqlite3* raw = nullptr;
  const int openRc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  Db db(raw);
  auto refused = [&](int rc) {
    if (error) *error = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc);
    return rows;
  };
  if (openRc != SQLITE_OK) return refused(openRc);
  sqlite3_busy_timeout(db.get(), 1000);
  sqlite3_stmt* s = nullptr;
  const int rc = sqlite3_prepare_v2(db.get(), kSelectAll, -1, &s, nullptr);
  Stmt select(s);
  if (rc != SQLITE_OK) return refused(rc);
  if (!ReadRows(select.get(), rows) && error) *error = sqlite3_errmsg(db.get());
  return rows;
}

std::string SqlitePrefs::Where() const {
  if (db_) return "file " + path_;
  if (openError_.empty()) return "closed (" + path_ + ")";
  return "in memory (" + path_ + " could not be opened: " + openError_ + ")";
}

bool SqlitePrefs::Write(const PrefEntry& e) {
  if (!db_) return Fail();
  sqlite3_stmt* s = upsert_.get();
  // The length is passed, so a key may contain zero bytes, and SQLITE_TRANSIENT makes SQLite take
  // its own copy.
  int rc = sqlite3_bind_text64(s, 1, e.key.data(), e.key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(s, 2, static_cast<int>(e.type));
  if (rc == SQLITE_OK) {
    switch (e.type) {
      case PrefType::Int:
        rc = sqlite3_bind_int64(s, 3, e.i);
        break;
      case PrefType::Float:
        // The unsigned cast keeps the stored number non-negative: -0.0f is saved as 2147483648,
        // and Decode turns that back into the same bits.
        rc = sqlite3_bind_int64(s, 3, std::bit_cast<std::uint32_t>(e.f));
        if (rc == SQLITE_OK) rc = sqlite3_bind_double(s, 4, e.f);
        break;
      case PrefType::String:
        rc = sqlite3_bind_text64(s, 5, e.s.data(), e.s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    }
  }
  if (rc != SQLITE_OK) {
    Fail();
    // Run is not reached on this path, so values bound so far are cleared here, before the next
    // write.
    sqlite3_clear_bindings(s);
    return false;
  }
  return Run(s);
}

bool SqlitePrefs::Delete(std::string_view key) {
  if (!db_) return Fail();
  sqlite3_stmt* s = delete_.get();
  if (sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK) {
    Fail();
    sqlite3_clear_bindings(s);
    return false;
  }
  // Deleting a key that has no row succeeds.
  return Run(s);
}

bool SqlitePrefs::DeleteAll() {
  if (!db_) return Fail();
  return Run(deleteAll_.get());
}

bool SqlitePrefs::BeginBatch() {
  if (!db_) return Fail();
  // SQLite does not nest BEGIN, so a second call joins the open transaction.
  if (inBatch_) return true;
  if (!Run(begin_.get())) return false;
  // Set only after BEGIN succeeded; otherwise later writes commit one by one.
  inBatch_ = true;
  return true;
}

bool SqlitePrefs::CommitBatch() {
  if (!inBatch_) return true;
  if (Run(commit_.get())) {
    inBatch_ = false;
    return true;
  }
  // Leave no transaction open: later single writes must still be durable on return.
  const std::string error = lastError_;
  Run(rollback_.get());
  inBatch_ = false;
  // The rollback may have put its own message there, while the caller needs the reason the commit
  // failed.
  lastError_ = error;
  return false;
}

void SqlitePrefs::Close() {
  // Makes a second call harmless, as when the destructor follows an explicit Close, and keeps the
  // reason of a failed open.
  if (!db_) return;
  if (inBatch_ && !CommitBatch())
    Log::Error("Preference store \"" + path_ + "\": the open batch could not be saved (" + lastError_ + ")");
  Release();
  lastError_ = "store is closed";
}

void SqlitePrefs::Release() {
  selectAll_.reset();
  rollback_.reset();
  commit_.reset();
  begin_.reset();
  deleteAll_.reset();
  delete_.reset();
  upsert_.reset();
  db_.reset();
  lock_.Release();  // after the connection closed: the next copy finds the file settled
}

}  // namespace plat
