/*
 * Runs the preference layer at each of its levels: the static PlayerPrefs front, the SQLite
 * backend, the background writer and the one-copy-per-folder store. A test usually installs a
 * backend into PlayerPrefs, which is shared by the whole process, changes values, and then checks
 * what reads return, what the backend or file holds and what was logged. Installing a second
 * backend on the same store or folder plays the next session, while forked children play a process
 * that dies or a second copy of the game. The fixtures take their backend out again after each
 * test, so that none is left installed when its folder is removed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/prefs/BackgroundPrefs.h"
#include "platform/prefs/DataDir.h"
#include "platform/prefs/DataDirLock.h"
#include "platform/prefs/InMemoryPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/SqlitePrefs.h"

namespace plat {

// GoogleTest finds this by argument-dependent lookup when it prints a failed comparison, so it
// stands in plat and not in the anonymous namespace below, where the lookup would miss it.
void PrintTo(const PrefEntry& e, std::ostream* os) {
  *os << "{\"" << e.key << "\", ";
  switch (e.type) {
    case PrefType::Int:
      *os << "int " << e.i;
      break;
    // The bits are printed too, because SameEntry compares floats by bits: two NaNs with different
    // bits look alike as numbers.
    case PrefType::Float:
      *os << "float " << e.f << " (bits " << std::bit_cast<std::uint32_t>(e.f) << ")";
      break;
    case PrefType::String:
      *os << "string \"" << e.s << "\"";
      break;
  }
  *os << "}";
}

void PrintTo(const PrefsOp& op, std::ostream* os) {
  // The name is picked by the numeric value of op.kind, so this list must keep the order of the
  // enumerators, and a new kind needs its name here or the index runs past the end.
  static const char* const kNames[] = {"Write", "Delete", "DeleteAll", "BeginBatch", "CommitBatch"};
  *os << kNames[static_cast<int>(op.kind)] << " ";
  PrintTo(op.entry, os);
}

namespace {
namespace fs = std::filesystem;

// Same entry, floats compared by their bits (so NaN and -0 count as themselves).
bool SameEntry(const PrefEntry& a, const PrefEntry& b) {
  // All value fields are compared whatever the type is, so an int entry with a leftover string in
  // it counts as different.
  return a.key == b.key && a.type == b.type && a.i == b.i && a.s == b.s &&
         std::bit_cast<std::uint32_t>(a.f) == std::bit_cast<std::uint32_t>(b.f);
}

// Compares position by position, so order matters: expected lists must be sorted the way the store
// returns its entries. The size check comes first because the loop indexes both lists with the
// same k.
MATCHER_P(EntriesAre, expected, "") {
  if (arg.size() != expected.size()) return false;
  for (std::size_t k = 0; k < arg.size(); ++k)
    if (!SameEntry(arg[k], expected[k])) return false;
  return true;
}

// A folder of its own for one test or case. The process id and a counter make the name, so test
// processes running at once do not share one: process 4711 gets doorsnake-prefs-4711-1, then
// doorsnake-prefs-4711-2. A child that ends by _Exit or SIGKILL skips the destructor, which leaves
// the folder in place for the parent to inspect.
class TempDir {
 public:
  TempDir() {
    static int counter = 0;
    path_ =
        fs::temp_directory_path() / ("doorsnake-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // Process ids are used again in time, so a folder of this name may be left from a run that was
    // cut short.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() {
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not do.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string str() const { return path_.string(); }
  fs::path file(const std::string& name) const { return path_ / name; }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(path_)) names.push_back(e.path().filename().string());
    // Directory iteration has no defined order; sorting lets a test compare the whole list.
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  fs::path path_;
};

std::string ReadFile(const fs::path& p) {
  // Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty
  // string, so tests that depend on the content compare it with known bytes.
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& p, const std::string& bytes) {
  // Truncation makes the bytes the whole content, also when a longer file was there before.
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A second connection to the same file, as another copy of the game would have.
class OtherConnection {
 public:
  // sqlite3_open also accepts a path with no file yet and creates the database, which the damage
  // cases use to build a prefs table of their own.
  explicit OtherConnection(const fs::path& file) { sqlite3_open(file.string().c_str(), &db_); }
  ~OtherConnection() { sqlite3_close(db_); }
  void Exec(const char* sql) {
    // A failed ASSERT returns from Exec only; the failure is recorded, but the calling test runs
    // on.
    ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
  }
  // Counts the rows this connection can see, which are the committed ones. Returns -1 when the
  // query fails, for example when there is no prefs table, so a failure is never taken for an
  // empty table.
  int Count() {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db_, "SELECT count(*) FROM prefs", -1, &s, nullptr);
    const int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
    // Ends the statement and with it the read transaction. Left open, it would hold this
    // connection to an old snapshot, and a later Count would miss newer commits.
    sqlite3_finalize(s);
    return n;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Each test starts with an empty in-memory backend. The rows and the operation log live in store_,
// which the test shares with the backend, so they can be inspected directly and handed to a second
// backend that plays the next session.
class PlayerPrefsTest : public testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::Install(std::make_unique<InMemoryPrefs>(store_)); }
  void TearDown() override { PlayerPrefs::Install(nullptr); }
  std::shared_ptr<InMemoryPrefs::Store> store_ = std::make_shared<InMemoryPrefs::Store>();
};

// Each case runs once in memory and once through a SQLite file that is reopened before reading.
// The rule it pins down is that a value is never converted: the string "5" read as an int gives
// the default -1, and storing a key under another type replaces the old value altogether.
TEST_F(PlayerPrefsTest, ReadsFollowTheStoredType) {
  struct Case {
    const char* name;
    std::function<void()> store;
    int asInt;
    float asFloat;
    std::string asString;
    bool has;
  };
  const char* k = "key";
  // Defaults asked for: int -1, float -1.5, string "def".
  const Case cases[] = {
      {"nothing", [] {}, -1, -1.5f, "def", false},
      {"int", [&] { PlayerPrefs::SetInt(k, 5); }, 5, -1.5f, "def", true},
      {"int zero", [&] { PlayerPrefs::SetInt(k, 0); }, 0, -1.5f, "def", true},
      {"float", [&] { PlayerPrefs::SetFloat(k, 2.5f); }, -1, 2.5f, "def", true},
      {"string", [&] { PlayerPrefs::SetString(k, "5"); }, -1, -1.5f, "5", true},
      {"empty string", [&] { PlayerPrefs::SetString(k, ""); }, -1, -1.5f, "", true},
      {"int then string",
       [&] {
         PlayerPrefs::SetInt(k, 5);
         PlayerPrefs::SetString(k, "5");
       },
       -1, -1.5f, "5", true},
      {"string then float",
       [&] {
         PlayerPrefs::SetString(k, "x");
         PlayerPrefs::SetFloat(k, 0.25f);
       },
       -1, 0.25f, "def", true},
      {"float then int",
       [&] {
         PlayerPrefs::SetFloat(k, 1.0f);
         PlayerPrefs::SetInt(k, 1);
       },
       1, -1.5f, "def", true},
      {"int then deleted",
       [&] {
         PlayerPrefs::SetInt(k, 7);
         PlayerPrefs::DeleteKey(k);
       },
       -1, -1.5f, "def", false},
      {"int then all deleted",
       [&] {
         PlayerPrefs::SetInt(k, 7);
         PlayerPrefs::DeleteAll();
       },
       -1, -1.5f, "def", false},
  };
  // The defaults differ from every value the cases store, so a returned default shows that nothing
  // of that type was found. That is how a stored 0 or an empty string is told apart from a missing
  // key.
  auto expectCase = [&](const Case& c) {
    EXPECT_EQ(PlayerPrefs::GetInt(k, -1), c.asInt);
    EXPECT_EQ(PlayerPrefs::GetFloat(k, -1.5f), c.asFloat);
    EXPECT_EQ(PlayerPrefs::GetString(k, "def"), c.asString);
    EXPECT_EQ(PlayerPrefs::HasKey(k), c.has);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      SCOPED_TRACE("in memory");
      PlayerPrefs::Install(std::make_unique<InMemoryPrefs>());
      c.store();
      expectCase(c);
    }
    {
      SCOPED_TRACE("from disk after reopening");
      TempDir dir;
      PlayerPrefs::Install(std::make_unique<SqlitePrefs>(dir.str()));
      c.store();
      // The new store is built before Install replaces the old one, so for a moment two
      // connections are open on the same file, and the reads below come from the second.
      PlayerPrefs::Install(std::make_unique<SqlitePrefs>(dir.str()));
      expectCase(c);
    }
  }
}

// A slash is an ordinary character: storing "Skin/H" makes no key "Skin". Lookup and deletion both
// match the exact case, so deleting "Skin/H" leaves "skin/h" with its value 2.
TEST_F(PlayerPrefsTest, KeysAreCaseSensitiveAndMayHoldSlashes) {
  PlayerPrefs::SetInt("Skin/H", 1);
  PlayerPrefs::SetInt("skin/h", 2);
  PlayerPrefs::SetString("Localization/Language", "de");
  PlayerPrefs::SetFloat("a", 0.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("Skin/H"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("skin/h"), 2);
  EXPECT_FALSE(PlayerPrefs::HasKey("SKIN/H"));
  EXPECT_FALSE(PlayerPrefs::HasKey("Skin"));
  EXPECT_EQ(PlayerPrefs::GetString("Localization/Language"), "de");

  PlayerPrefs::DeleteKey("Skin/H");
  EXPECT_FALSE(PlayerPrefs::HasKey("Skin/H"));
  EXPECT_EQ(PlayerPrefs::GetInt("skin/h"), 2);

  // All() is in byte order of the keys: capitals before lower case.
  EXPECT_THAT(PlayerPrefs::All(), EntriesAre(std::vector<PrefEntry>{
                                      PrefEntry::String("Localization/Language", "de"),
                                      PrefEntry::Float("a", 0.5f),
                                      PrefEntry::Int("skin/h", 2),
                                  }));
}

// Checks the exact sequence of operations that PlayerPrefs passes to its backend, not only the
// final values.
TEST_F(PlayerPrefsTest, WriteLogHoldsExactlyWhatWasStored) {
  PlayerPrefs::GetInt("gems");
  PlayerPrefs::HasKey("gems");
  PlayerPrefs::All();
  EXPECT_TRUE(store_->log.empty()) << "reads must store nothing";

  PlayerPrefs::SetInt("gems", 5);
  PlayerPrefs::SetString("gems", "5");
  PlayerPrefs::DeleteKey("gems");
  {
    // Only the outermost batch reaches the backend: it sends BeginBatch here and CommitBatch at
    // the end of its scope, while the inner one sends neither.
    PrefsBatch outer;
    PlayerPrefs::SetInt("a", 1);
    {
      PrefsBatch inner;  // nested batches are one transaction
      PlayerPrefs::SetFloat("b", 0.75f);
    }
    EXPECT_EQ(PlayerPrefs::GetFloat("b"), 0.75f) << "reads inside a batch see its changes";
    PlayerPrefs::DeleteAll();
  }
  // Two batches were opened but one pair of begin and commit is expected. The writes of "a" and
  // "b" are passed on although DeleteAll undoes them in the same batch, so nothing is folded
  // together on the way.
  const std::vector<PrefsOp> expected = {
      PrefsOp::Write(PrefEntry::Int("gems", 5)),
      PrefsOp::Write(PrefEntry::String("gems", "5")),
      PrefsOp::Delete("gems"),
      PrefsOp::BeginBatch(),
      PrefsOp::Write(PrefEntry::Int("a", 1)),
      PrefsOp::Write(PrefEntry::Float("b", 0.75f)),
      PrefsOp::DeleteAll(),
      PrefsOp::CommitBatch(),
  };
  EXPECT_EQ(store_->log, expected);
  EXPECT_TRUE(store_->rows.empty());
}

// The value in memory changes even when the backend refuses it, so the read gives 7 while the
// stored rows stay empty.
TEST_F(PlayerPrefsTest, FailedWriteIsLoggedAndKeptInMemoryForTheSession) {
  store_->failWrites = true;
  LogCapture log;
  PlayerPrefs::SetInt("coins", 7);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 7);
  EXPECT_TRUE(log.Contains(
      "Preference \"coins\" could not be saved (simulated write failure); it is kept in memory for this session"));
  EXPECT_TRUE(store_->rows.empty());

  // The next session starts from what was really stored.
  store_->failWrites = false;
  PlayerPrefs::Install(std::make_unique<InMemoryPrefs>(store_));
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
}

TEST_F(PlayerPrefsTest, AfterCloseReadsWorkAndChangesAreDropped) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::Close();
  EXPECT_TRUE(PlayerPrefs::IsClosed());
  LogCapture log;
  PlayerPrefs::SetInt("a", 2);
  PlayerPrefs::SetString("b", "x");
  PlayerPrefs::DeleteAll();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  // Each dropped change gives a line of its own: the two sets and the DeleteAll make three.
  EXPECT_EQ(log.lines().size(), 3u);
  EXPECT_TRUE(log.Contains("Preferences are closed; dropped the change to \"a\""));
  EXPECT_TRUE(log.Contains("Preferences are closed; dropped the deletion of all preferences"));
  // Only the write made before Close is in the log, so the dropped changes never reached the
  // backend. The reads above show that they did not reach memory either.
  EXPECT_EQ(store_->log, (std::vector<PrefsOp>{PrefsOp::Write(PrefEntry::Int("a", 1))}));

  // Installing a backend ends the closed state, and changes are stored again.
  PlayerPrefs::Install(std::make_unique<InMemoryPrefs>(store_));
  EXPECT_FALSE(PlayerPrefs::IsClosed());
  PlayerPrefs::SetInt("a", 3);
  EXPECT_EQ(store_->rows.at("a"), PrefEntry::Int("a", 3));
}

// TearDown runs before the fixture's members are destroyed, so the store is taken out while dir_
// still exists. It also removes the fake clock that some tests set, which would otherwise stay for
// later tests.
class SqlitePrefsTest : public testing::Test {
 protected:
  void TearDown() override {
    PlayerPrefs::Install(nullptr);
    SetWallClock(nullptr);
  }
  TempDir dir_;
};

TEST_F(SqlitePrefsTest, EveryValueSurvivesReopeningExactly) {
  using namespace std::string_literals;
  // Values that a careless round trip would change. "a\0b" has three bytes and comes back as "a"
  // if it is read up to its terminator, and the entry written like SQL would break a statement
  // built by joining strings. "Case" and "case" would fall into one row if keys ignored case, and
  // -0 and NaN pass only if their exact bits return.
  std::vector<PrefEntry> entries = {
      PrefEntry::Int("int/max", INT_MAX),
      PrefEntry::Int("int/min", INT_MIN),
      PrefEntry::Float("float/negative zero", -0.0f),
      PrefEntry::Float("float/nan", std::numeric_limits<float>::quiet_NaN()),
      PrefEntry::Float("float/inf", -std::numeric_limits<float>::infinity()),
      PrefEntry::Float("float/tiny", std::numeric_limits<float>::denorm_min()),
      PrefEntry::Float("float/tenth", 0.1f),
      PrefEntry::String("string/empty", ""),
      PrefEntry::String("string/utf8", "Zürich 你好"),
      PrefEntry::String("string/nul", "a\0b"s),
      PrefEntry::String("x'); DROP TABLE prefs; --", "'\"; DELETE FROM prefs; --"),
      PrefEntry::Int("Case", 1),
      PrefEntry::Int("case", 2),
  };
  {
    // Destroyed without Close, as at a kill.
    SqlitePrefs store(dir_.str());
    ASSERT_TRUE(store.IsOpen());
    for (const PrefEntry& e : entries) ASSERT_TRUE(store.Write(e)) << e.key << ": " << store.LastError();
  }
  // Sorted by bytes, as LoadAll returns them, so that EntriesAre can compare by position: "Case"
  // comes before "case", and both before "float/inf".
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
  SqlitePrefs reopened(dir_.str());
  EXPECT_THAT(reopened.LoadAll(), EntriesAre(entries));
}

// EXPECT_EXIT runs its block in a child process, so what is installed there never touches this
// process. Only the files carry the values over.
TEST_F(SqlitePrefsTest, ReturnedWritesSurviveAProcessThatDies) {
  const std::string dir = dir_.str();
  EXPECT_EXIT(
      {
        PlayerPrefs::Install(std::make_unique<SqlitePrefs>(dir));
        PlayerPrefs::SetInt("gems", 42);
        PlayerPrefs::SetString("Skin0", "red");
        {
          PrefsBatch batch;
          PlayerPrefs::SetFloat("volume", 0.5f);
          PlayerPrefs::DeleteKey("Skin0");
        }
        std::_Exit(0);  // no destructors, no close: the connection just vanishes
      },
      testing::ExitedWithCode(0), "");
  // The log was never checkpointed into the file, so this really reads what a crash leaves.
  EXPECT_TRUE(fs::exists(dir_.file("prefs.sqlite-wal")));
  // Opening the store reads the write-ahead log the child left. "gems" comes from a commit of its
  // own, "volume" and the deletion of "Skin0" from the batch, which leaves two entries.
  PlayerPrefs::Install(std::make_unique<SqlitePrefs>(dir));
  EXPECT_THAT(PlayerPrefs::All(), EntriesAre(std::vector<PrefEntry>{
                                      PrefEntry::Int("gems", 42),
                                      PrefEntry::Float("volume", 0.5f),
                                  }));
}

// The second connection sees only committed rows, so its count shows when a commit happens: 1 as
// soon as SetInt returns, still 1 with two writes waiting in the batch, and 3 once the batch
// object is destroyed.
TEST_F(SqlitePrefsTest, ChangesAreCommittedOnReturnAndBatchesAtTheirEnd) {
  PlayerPrefs::Install(std::make_unique<SqlitePrefs>(dir_.str()));
  OtherConnection other(dir_.file("prefs.sqlite"));
  PlayerPrefs::SetInt("a", 1);
  EXPECT_EQ(other.Count(), 1);
  {
    PrefsBatch batch;
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetInt("c", 3);
    EXPECT_EQ(other.Count(), 1) << "a batch is not visible before it ends";
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);
  }
  EXPECT_EQ(other.Count(), 3);
}

// Three kinds of damage are found at different depths: bytes that are no database, a valid
// database with the wrong columns, and a database with the right table but ruined pages. Each time
// the file must be kept under a new name and an empty store must work in its place.
TEST_F(SqlitePrefsTest, DamagedFileIsMovedAsideAndAFreshStoreWorks) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
    // The text expected in brackets in the log line. Null means that the wording comes from the
    // integrity check and is matched only in part.
    const char* reason;
  };
  const Case cases[] = {
      {"garbage bytes",
       [](const fs::path& file) { WriteFile(file, std::string(3000, '\x5a') + "not a database at all"); },
       "file is not a database"},
      {"table of another shape",
       [](const fs::path& file) {
         // Closed at the end of the lambda, so the database is complete on disk before the test
         // reads its bytes.
         OtherConnection db(file);
         db.Exec("CREATE TABLE prefs(k TEXT, v TEXT); INSERT INTO prefs VALUES('gems', '5')");
       },
       "table prefs has an unexpected layout"},
      {"damaged pages",
       [](const fs::path& file) {
         {
           // The inner scope closes the connection before the raw bytes are read and changed. The
           // table has the columns the store expects, so only the page damage can give the file
           // away. Its 3000 rows of 200 characters each come to over 600,000 bytes.
           OtherConnection db(file);
           db.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER, i INTEGER, f REAL, s TEXT)");
           db.Exec(
               "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 3000) "
               "INSERT INTO prefs SELECT 'key' || x, 2, NULL, NULL, printf('%.200c', 'v') FROM n");
         }
         std::string bytes = ReadFile(file);
         // The loop below writes up to offset 16383, so the file has to be longer than that.
         ASSERT_GT(bytes.size(), 20000u);
         // Overwrites bytes 8192 to 16383, which are the third and fourth page when pages have
         // 4096 bytes. The header and the first page stay intact, so the file still opens as a
         // database and the damage shows only when its pages are checked.
         for (std::size_t k = 4096 * 2; k < 4096 * 4; ++k) bytes[k] = '\x5a';
         WriteFile(file, bytes);
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path file = dir.file("prefs.sqlite");
    c.damage(file);
    // Taken before the store opens the file, to prove later that the moved copy is the same byte
    // for byte.
    const std::string damagedBytes = ReadFile(file);
    // A fixed clock makes the new name predictable: 2024-03-05 06:07:08 becomes the suffix
    // 20240305T060708Z.
    SetWallClock(std::make_unique<FakeWallClock>(EpochSecondsFromCivil({2024, 3, 5, 6, 7, 8})));
    const std::string moved = (dir.file("prefs.sqlite.corrupt-20240305T060708Z")).string();

    LogCapture log;
    // The constructor itself finds the damage, moves the file and logs it, so the capture has to
    // be in place before this line.
    auto store = std::make_unique<SqlitePrefs>(dir.str());
    ASSERT_TRUE(store->IsOpen());
    if (c.reason) {
      EXPECT_TRUE(log.Contains("Preference store \"" + file.string() + "\" is damaged (" + c.reason +
                               "); moved it to \"" + moved + "\" and started a new one"))
          << testing::PrintToString(log.lines().empty() ? std::string() : log.lines()[0].text);
    } else {
      EXPECT_TRUE(log.ContainsSubstring("Preference store \"" + file.string() + "\" is damaged (integrity check: "));
      // An integrity report can run over several lines, and it has to be joined into one for the
      // log.
      EXPECT_FALSE(log.ContainsSubstring("\n")) << "one line";
      EXPECT_TRUE(log.ContainsSubstring("); moved it to \"" + moved + "\" and started a new one"));
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    // The comparison is made inside EXPECT_TRUE so that a mismatch does not print the whole binary
    // file.
    EXPECT_TRUE(ReadFile(moved) == damagedBytes) << "the damaged file is kept as it was";

    PlayerPrefs::Install(std::move(store));
    EXPECT_TRUE(PlayerPrefs::All().empty());
    PlayerPrefs::SetString("fresh", "yes");
    PlayerPrefs::Install(std::make_unique<SqlitePrefs>(dir.str()));
    EXPECT_EQ(PlayerPrefs::GetString("fresh"), "yes");
    // Still one error: the new store was reopened just above without being reported as damaged.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  }
}

// With the clock standing still, both files would get the same new name. The second one takes the
// suffix -2 instead of replacing the first, and the different fill bytes show which is which.
TEST_F(SqlitePrefsTest, ASecondDamagedFileInTheSameSecondKeepsTheFirst) {
  SetWallClock(std::make_unique<FakeWallClock>(EpochSecondsFromCivil({2024, 3, 5, 6, 7, 8})));
  LogCapture log;
  WriteFile(dir_.file("prefs.sqlite"), std::string(5000, '\x01'));
  { SqlitePrefs first(dir_.str()); }
  // The first store left a fresh database under this name; it is overwritten to make the second
  // damaged file.
  WriteFile(dir_.file("prefs.sqlite"), std::string(5000, '\x02'));
  { SqlitePrefs second(dir_.str()); }
  EXPECT_TRUE(ReadFile(dir_.file("prefs.sqlite.corrupt-20240305T060708Z")) == std::string(5000, '\x01'));
  EXPECT_TRUE(ReadFile(dir_.file("prefs.sqlite.corrupt-20240305T060708Z-2")) == std::string(5000, '\x02'));
}

// A locked file is not a damaged one: the store must not move it aside, and the session goes on in
// memory.
TEST_F(SqlitePrefsTest, LockedStoreIsLeftAloneAndTheSessionKeepsValuesInMemory) {
  {
    SqlitePrefs store(dir_.str());
    ASSERT_TRUE(store.Write(PrefEntry::Int("gems", 9)));
  }
  const fs::path file = dir_.file("prefs.sqlite");
  {
    // Another copy of the game holding the file exclusively.
    OtherConnection other(file);
    // With a write-ahead log, BEGIN EXCLUSIVE alone still lets others read; the exclusive locking
    // mode shuts them out too, so the store cannot even be opened. The update is never committed
    // and is rolled back when the connection closes, so the 10 does not land.
    other.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET i = 10 WHERE key = 'gems'");
    LogCapture log;
    PlayerPrefs::Install(std::make_unique<SqlitePrefs>(dir_.str(), 20));
    EXPECT_TRUE(log.Contains("Preference store \"" + file.string() +
                             "\" could not be opened (database is locked); preferences are kept in memory for this "
                             "session"))
        << (log.lines().empty() ? "" : log.lines()[0].text);
    PlayerPrefs::SetInt("gems", 11);
    EXPECT_EQ(PlayerPrefs::GetInt("gems"), 11);
    EXPECT_TRUE(log.Contains(
        "Preference \"gems\" could not be saved (database is locked); it is kept in memory for this session"));
    // No file in the folder may carry the name given to damaged ones.
    for (const std::string& name : dir_.Names()) EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
  }
  // The other connection is gone, so the file opens again. It holds 9, neither the 10 that was
  // rolled back nor the 11 that lived only in the session.
  PlayerPrefs::Install(std::make_unique<SqlitePrefs>(dir_.str()));
  EXPECT_EQ(PlayerPrefs::GetInt("gems"), 9);
}

TEST_F(SqlitePrefsTest, FailedWriteKeepsTheValueAndLaterWritesStillLand) {
  PlayerPrefs::Install(std::make_unique<SqlitePrefs>(dir_.str(), 20));
  PlayerPrefs::SetInt("gems", 1);
  LogCapture log;
  {
    OtherConnection other(dir_.file("prefs.sqlite"));
    // Others can still read under this lock, but a write by the store fails once its wait is over.
    other.Exec("BEGIN IMMEDIATE");  // holds the write lock
    PlayerPrefs::SetInt("gems", 2);
    EXPECT_TRUE(log.Contains(
        "Preference \"gems\" could not be saved (database is locked); it is kept in memory for this session"));
    EXPECT_EQ(PlayerPrefs::GetInt("gems"), 2);
    other.Exec("ROLLBACK");
  }
  // The lock is free again and this write succeeds. It carries "eggs" only: the failed value of
  // "gems" is not sent again, so the file keeps 1 for it while this session reads 2.
  PlayerPrefs::SetInt("eggs", 3);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  PlayerPrefs::Install(std::make_unique<SqlitePrefs>(dir_.str()));
  EXPECT_EQ(PlayerPrefs::GetInt("gems"), 1) << "the failed write never reached the file";
  EXPECT_EQ(PlayerPrefs::GetInt("eggs"), 3);
}

// --- Commits on the writer thread ---------------------------------------------------------------

// A backend that refuses commits while told to (a full disk), safe to flip from the test's thread.
class RefusingPrefs final : public IPrefsBackend {
 public:
  // Kept apart from the backend because BackgroundPrefs takes ownership of that. The test holds on
  // to this part, and both sides use it under the mutex, since commits come from the writer
  // thread.
  struct Shared {
    std::mutex mutex;
    std::map<std::string, PrefEntry> rows;
    std::vector<std::string> order;  // keys as they were committed
    bool refuse = false;
  };
  explicit RefusingPrefs(std::shared_ptr<Shared> s) : s_(std::move(s)) {}
  std::vector<PrefEntry> LoadAll() override { return {}; }
  // Always accepts and only remembers the entry. A refusal shows at CommitBatch, where the whole
  // batch fails at once.
  bool Write(const PrefEntry& e) override {
    pending_.push_back(e);
    return true;
  }
  bool Delete(std::string_view) override { return true; }
  bool DeleteAll() override { return true; }
  bool BeginBatch() override {
    // Entries become rows only in CommitBatch, so a Write made before this call is forgotten. The
    // fake therefore depends on its caller wrapping each change in a batch.
    pending_.clear();
    return true;
  }
  bool CommitBatch() override {
    std::lock_guard<std::mutex> lock(s_->mutex);
    // A refused batch is thrown away whole. The caller has to send all of it again, which is what
    // the tests want to see BackgroundPrefs do.
    if (s_->refuse) {
      pending_.clear();
      return false;
    }
    for (PrefEntry& e : pending_) {
      // Records each committed key, repeats included, so a change that was written twice or out of
      // turn shows up in the order.
      s_->order.push_back(e.key);
      s_->rows[e.key] = e;
    }
    pending_.clear();
    return true;
  }
  void Close() override {}
  std::string LastError() const override { return "database or disk is full"; }

 private:
  std::shared_ptr<Shared> s_;
  // Not covered by the mutex, so the calls on one backend have to come from one thread at a time.
  std::vector<PrefEntry> pending_;
};

// Taking the store out in TearDown ends it before dir_ is removed.
class BackgroundPrefsTest : public testing::Test {
 protected:
  void TearDown() override { PlayerPrefs::Install(nullptr); }
  // Wraps the given backend in a BackgroundPrefs and installs that. PlayerPrefs owns the object,
  // so the returned reference is good only until the next Install.
  BackgroundPrefs& Install(std::unique_ptr<IPrefsBackend> inner, BackgroundPrefs::Options options = {}) {
    auto bg = std::make_unique<BackgroundPrefs>(std::move(inner), options);
    BackgroundPrefs& ref = *bg;
    PlayerPrefs::Install(std::move(bg));
    return ref;
  }
  // Reads the file through a new connection, so it shows what was committed to disk and not what
  // PlayerPrefs holds in memory. It also works while the installed store is still open.
  static std::vector<PrefEntry> Reopened(const std::string& dir) { return SqlitePrefs(dir).LoadAll(); }
  TempDir dir_;
};

TEST_F(BackgroundPrefsTest, ChangesLandInOrderWithBatchesWholeAndReadsSeeThemAtOnce) {
  BackgroundPrefs& bg = Install(std::make_unique<SqlitePrefs>(dir_.str()));
  PlayerPrefs::SetInt("gems", 1);
  PlayerPrefs::SetString("skin", "red");
  PlayerPrefs::SetInt("gems", 2);  // the later value wins on disk too
  PlayerPrefs::DeleteKey("skin");
  {
    PrefsBatch batch;
    // The writer has to keep this in its place: run after the two writes that follow, it would
    // wipe them from the file as well.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::SetInt("gems", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("gems"), 3) << "reads never wait for the writer";
  }
  PlayerPrefs::SetString("Skin0", "blue");
  // Flush waits until everything submitted so far is committed and returns false if the time runs
  // out. Ten seconds only bounds a hang.
  ASSERT_TRUE(bg.Flush(std::chrono::seconds(10)));
  EXPECT_EQ(bg.Committed(), bg.Submitted());
  const std::vector<PrefEntry> expected = {PrefEntry::String("Skin0", "blue"), PrefEntry::Int("gems", 3),
                                           PrefEntry::Float("volume", 0.25f)};
  EXPECT_THAT(PlayerPrefs::All(), EntriesAre(expected));
  EXPECT_THAT(Reopened(dir_.str()), EntriesAre(expected)) << "flushed while the store is still open";
}

// Nothing is flushed here, so Close alone has to drain the queue.
TEST_F(BackgroundPrefsTest, CloseWritesEverythingStillQueued) {
  Install(std::make_unique<SqlitePrefs>(dir_.str()));
  std::vector<PrefEntry> expected;
  for (int i = 0; i < 200; ++i) {
    // Adding 1000 gives every number four digits, from k1000 to k1199, so byte order equals number
    // order and the expected list needs no sorting. Without it "k10" would come before "k2".
    PlayerPrefs::SetInt("k" + std::to_string(1000 + i), i);
    expected.push_back(PrefEntry::Int("k" + std::to_string(1000 + i), i));
  }
  PlayerPrefs::Close();
  EXPECT_THAT(Reopened(dir_.str()), EntriesAre(expected));
}

// The frame never waits on a refused store: values stay readable, are kept in order and land once
// the store takes them again, with one line when saving stops and one when it works again.
TEST_F(BackgroundPrefsTest, RefusedCommitsAreKeptAndWrittenLaterInOrderWithOneLine) {
  // The same script runs against two ways of refusing: a real SQLite file whose write lock another
  // connection holds, and the fake backend that fails its commits.
  struct Case {
    const char* what;
    const char* reason;
  };
  const Case cases[] = {{"another process holds the write lock", "database is locked"},
                        {"the disk is full", "database or disk is full"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const bool locked = std::string(c.reason) == "database is locked";
    auto shared = std::make_shared<RefusingPrefs::Shared>();
    // Optional, so that the connection can be opened and closed in the middle of a pass.
    std::optional<OtherConnection> other;
    BackgroundPrefs::Options fast;
    // A short pause between tries, so several of them fail within the 100 ms below and the writer
    // notices soon when the store takes changes again.
    fast.retryDelay = std::chrono::milliseconds(5);
    BackgroundPrefs& bg = locked ? Install(std::make_unique<SqlitePrefs>(dir.str(), 5), fast)
                                 : Install(std::make_unique<RefusingPrefs>(shared), fast);
    // Committed before the refusal starts. This is the one change that Committed() still reports
    // while the others wait.
    PlayerPrefs::SetInt("before", 1);
    ASSERT_TRUE(bg.Flush(std::chrono::seconds(10)));
    LogCapture log;
    if (locked) {
      other.emplace(dir.file("prefs.sqlite"));
      other->Exec("BEGIN IMMEDIATE");
    } else {
      // The writer thread reads the flag under the same mutex when it commits.
      std::lock_guard<std::mutex> lock(shared->mutex);
      shared->refuse = true;
    }
    // Keys v10 to v29 hold 0 to 19, so v29 reads 19. Two digits throughout keep byte order equal
    // to the order of storing.
    for (int i = 0; i < 20; ++i) PlayerPrefs::SetInt("v" + std::to_string(10 + i), i);
    EXPECT_EQ(PlayerPrefs::GetInt("v29"), 19);
    // Expected to run out of time: the queue cannot empty while the store refuses.
    EXPECT_FALSE(bg.Flush(std::chrono::milliseconds(100)));
    EXPECT_EQ(bg.Committed(), 1u) << "nothing lands while the store refuses";
    if (locked) {
      other->Exec("ROLLBACK");
      other.reset();
    } else {
      std::lock_guard<std::mutex> lock(shared->mutex);
      shared->refuse = false;
    }
    ASSERT_TRUE(bg.Flush(std::chrono::seconds(10)));
    // The lines come from the writer thread, so queued ones are delivered before they are counted.
    Log::FlushQueued();
    // Many tries failed in the meantime, but only the first may log a warning, and no value may be
    // reported as an error.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.ContainsSubstring(std::string("Preferences could not be saved now (") + c.reason + "); "));
    EXPECT_TRUE(log.ContainsSubstring(" are waiting and are written later, in order"));
    EXPECT_TRUE(log.ContainsSubstring("Preferences are saved again; the "));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    std::vector<PrefEntry> expected = {PrefEntry::Int("before", 1)};
    for (int i = 0; i < 20; ++i) expected.push_back(PrefEntry::Int("v" + std::to_string(10 + i), i));
    // The fake loads nothing back, so its commits are checked through the recorded key order,
    // which also shows that none was written twice.
    if (locked) {
      EXPECT_THAT(Reopened(dir.str()), EntriesAre(expected));
    } else {
      std::vector<std::string> keys;
      for (const PrefEntry& e : expected) keys.push_back(e.key);
      std::lock_guard<std::mutex> lock(shared->mutex);
      EXPECT_EQ(shared->order, keys) << "committed in the order they were stored";
    }
    // Ends the writer before the folder and the shared state of this pass go away. The lock above
    // is already released, which a last commit would need.
    PlayerPrefs::Install(nullptr);
  }
}

TEST_F(BackgroundPrefsTest, ClosingWhileTheStoreRefusesSaysHowMuchWasLost) {
  auto shared = std::make_shared<RefusingPrefs::Shared>();
  // Set before the backend is installed, so no writer thread exists yet and no lock is needed.
  shared->refuse = true;
  BackgroundPrefs::Options brief;
  brief.retryDelay = std::chrono::milliseconds(5);
  // Close tries again until this time is over, then gives up and logs how many changes are lost,
  // here "a" and "b". Without a limit a store that keeps refusing would hold up the exit.
  brief.closeTimeout = std::chrono::milliseconds(50);
  Install(std::make_unique<RefusingPrefs>(shared), brief);
  LogCapture log;
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::Close();
  EXPECT_TRUE(
      log.Contains("Preferences: 2 changes could not be saved before the store closed (database or disk is full)"));
}

// A process killed with SIGKILL keeps every change the writer had reported durable. The child
// stores values without end and reports through a pipe each time a flush completes; the test kills
// it at several moments and reopens the file.
TEST_F(BackgroundPrefsTest, CommittedChangesSurviveSigkill) {
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempDir dir;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      // Built after the fork, in the child: a fork copies only the calling thread, so a writer
      // thread started earlier would be missing here.
      auto bg = std::make_unique<BackgroundPrefs>(std::make_unique<SqlitePrefs>(dir.str()));
      BackgroundPrefs& ref = *bg;
      PlayerPrefs::Install(std::move(bg));
      // Has no end of its own. The child stops when it is killed, or exits with 1 if the pipe
      // fails.
      for (int i = 1;; ++i) {
        PlayerPrefs::SetInt("v/" + std::to_string(i), i);
        PlayerPrefs::SetInt("last", i);
        // Reports i only after Flush has confirmed it, so each number in the pipe promises that
        // all changes up to it are on disk. An int is small enough for a pipe to pass it on in one
        // piece.
        if (i % 7 == 0 && ref.Flush(std::chrono::seconds(10))) {
          if (::write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) std::_Exit(1);
        }
      }
    }
    ::close(fds[1]);
    // The parent has closed its own writing end above, so if the child dies early the read returns
    // 0 and the loop ends instead of waiting for ever.
    int reported = 0, r = 0;
    // Kills at a later point each round: after 7, 42, 77, 112, 147 and 182 changes are reported.
    const int wanted = 7 * (1 + round * 5);
    while (reported < wanted && ::read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r)) reported = r;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(fds[0]);
    // The child must have been alive until the kill; one that exited by itself would not test
    // this.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(reported, wanted);
    std::map<std::string, PrefEntry> rows;
    for (PrefEntry& e : Reopened(dir.str())) rows[e.key] = e;
    ASSERT_TRUE(rows.count("last"));
    // May be larger than the last report read, since the child kept on storing until the signal
    // came.
    EXPECT_GE(rows["last"].i, reported);
    for (int i = 1; i <= reported; ++i) {
      auto it = rows.find("v/" + std::to_string(i));
      ASSERT_TRUE(it != rows.end()) << "lost v/" << i << " of " << reported << " reported durable";
      EXPECT_EQ(it->second.i, i);
    }
  }
}

// SQLite's files through a layer that answers "database or disk is full" to the next writes it is
// told to refuse, as a full disk does. Once installed it is every connection's default for the rest
// of the process (a store opened on it may outlive a test that an assertion stopped), passing
// everything through to the system's layer while no refusal is due: the store meets the refusal on
// its own path.
class FullDiskVfs {
 public:
  static void Install() {
    // The static local makes repeated calls register the layer just once. A connection picks its
    // layer when it opens, so this must run before the store under test is created.
    static FullDiskVfs* installed = new FullDiskVfs;  // never destroyed: open files point at it
    (void)installed;
  }
  // Counts writes on all files opened through the layer, whichever connection or thread makes
  // them. Each refused write uses up one.
  static void RefuseNextWrites(int n) { refusals_ = n; }
  static int RefusalsLeft() { return refusals_; }

 private:
  FullDiskVfs() {
    // Looked up before this layer is registered as the default; afterwards the same call would
    // return the layer itself and Open would call itself without end.
    base_ = sqlite3_vfs_find(nullptr);
    // Copying keeps the system layer's functions for everything not replaced below.
    vfs_ = *base_;
    vfs_.zName = "doorsnake-full-disk";
    // SQLite allocates this many bytes for each open file. They hold our File followed directly by
    // the system layer's own file object.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
    vfs_.xOpen = &Open;
    vfs_.pAppData = this;  // the system layer's other calls never read it
    vfs_.pNext = nullptr;
    // The 1 makes this the default layer, so stores that name none use it.
    sqlite3_vfs_register(&vfs_, 1);
  }

  // One open file as SQLite sees it. The method table is kept per file because the system layer
  // may give different files different methods.
  struct File {
    sqlite3_file base;  // first, so SQLite's pointer is ours
    sqlite3_io_methods methods;
    sqlite3_file* real;
  };
  // The cast holds because base is the first member of File. Every wrapper below goes through
  // this, since the system's methods expect their own object and not ours.
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
  static const sqlite3_io_methods& M(sqlite3_file* f) { return *Real(f)->pMethods; }

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* out, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(out);
    // The system's object starts right behind File, in the extra space that szOsFile asked for.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    sqlite3_vfs* base = static_cast<FullDiskVfs*>(vfs->pAppData)->base_;
    // Passes the system layer itself rather than vfs, whose pAppData points to our object.
    const int rc = base->xOpen(base, name, file->real, flags, outFlags);
    file->base.pMethods = nullptr;
    // SQLite calls xClose whenever pMethods is set, even after a failed open. So it stays null if
    // the system set none, and otherwise the wrapper goes in even when rc is an error, so that the
    // close reaches the real file.
    if (!file->real->pMethods) return rc;
    sqlite3_io_methods& m = file->methods;
    // Starts from the real table so that iVersion and any method not wrapped here are kept.
    m = *file->real->pMethods;
    m.xClose = [](sqlite3_file* f) { return M(f).xClose(Real(f)); };
    m.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 at) { return M(f).xRead(Real(f), b, n, at); };
    m.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
      // Takes one refusal off the counter without a lock. If another thread was quicker, left is
      // reloaded and the test repeated: with one refusal left and two writes at once, one gets
      // SQLITE_FULL, the other sees 0 and goes through.
      for (int left = refusals_; left > 0;)
        if (refusals_.compare_exchange_weak(left, left - 1)) return SQLITE_FULL;
      return M(f).xWrite(Real(f), b, n, at);
    };
    m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return M(f).xTruncate(Real(f), size); };
    m.xSync = [](sqlite3_file* f, int how) { return M(f).xSync(Real(f), how); };
    m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return M(f).xFileSize(Real(f), size); };
    m.xLock = [](sqlite3_file* f, int level) { return M(f).xLock(Real(f), level); };
    m.xUnlock = [](sqlite3_file* f, int level) { return M(f).xUnlock(Real(f), level); };
    m.xCheckReservedLock = [](sqlite3_file* f, int* out) { return M(f).xCheckReservedLock(Real(f), out); };
    m.xFileControl = [](sqlite3_file* f, int op, void* arg) { return M(f).xFileControl(Real(f), op, arg); };
    m.xSectorSize = [](sqlite3_file* f) { return M(f).xSectorSize(Real(f)); };
    m.xDeviceCharacteristics = [](sqlite3_file* f) { return M(f).xDeviceCharacteristics(Real(f)); };
    // The shared-memory methods, which the write-ahead log needs, exist from version 2 of the
    // table on. In an older table these fields must not be used.
    if (m.iVersion >= 2) {
      m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** p) {
        return M(f).xShmMap(Real(f), page, size, extend, p);
      };
      m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
        return M(f).xShmLock(Real(f), offset, n, flags);
      };
      m.xShmBarrier = [](sqlite3_file* f) { M(f).xShmBarrier(Real(f)); };
      m.xShmUnmap = [](sqlite3_file* f, int deleteFlag) { return M(f).xShmUnmap(Real(f), deleteFlag); };
    }
    // Memory-mapped reads came with version 3, so the same holds for these two.
    if (m.iVersion >= 3) {
      m.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** p) { return M(f).xFetch(Real(f), at, n, p); };
      m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) { return M(f).xUnfetch(Real(f), at, p); };
    }
    // Set last, when the table is complete. The table lies in the memory SQLite holds for this
    // file, so it lives as long as the file is open.
    file->base.pMethods = &m;
    return rc;
  }

  sqlite3_vfs vfs_{};
  sqlite3_vfs* base_ = nullptr;
  // Static because the method wrappers are plain function pointers and can capture nothing; atomic
  // because the test sets it while the writer thread uses it.
  static inline std::atomic<int> refusals_{0};
};

// A full disk costs one line however many values wait, says how many do, and loses none: they are
// written, in order, once space returns.
TEST_F(BackgroundPrefsTest, AFullDiskLogsOneLineWithTheCountAndWritesTheValuesWhenSpaceReturns) {
  // Comes before the store is built, which would otherwise open on the system's layer.
  FullDiskVfs::Install();
  BackgroundPrefs::Options fast;
  fast.retryDelay = std::chrono::milliseconds(5);
  BackgroundPrefs& bg = Install(std::make_unique<SqlitePrefs>(dir_.str()), fast);
  PlayerPrefs::SetInt("before", 1);
  ASSERT_TRUE(bg.Flush(std::chrono::seconds(10)));
  LogCapture log;
  // Set after "before" is safely committed, so the refusals hit only the batch that follows.
  FullDiskVfs::RefuseNextWrites(6);
  std::vector<PrefEntry> expected = {PrefEntry::Int("before", 1)};
  {
    PrefsBatch batch;  // one unit, so the first refusal sees every value waiting
    for (int i = 0; i < 20; ++i) {
      PlayerPrefs::SetInt("v" + std::to_string(10 + i), i);
      expected.push_back(PrefEntry::Int("v" + std::to_string(10 + i), i));
    }
  }
  // Succeeds because each try uses up refusals until none is left and the batch goes through.
  ASSERT_TRUE(bg.Flush(std::chrono::seconds(10)));
  EXPECT_EQ(FullDiskVfs::RefusalsLeft(), 0) << "every refusal was met";
  Log::FlushQueued();
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_TRUE(log.ContainsSubstring("Preferences could not be saved now (database or disk is full"));
  // Twenty and not twenty-one: "before" was committed earlier and is not waiting.
  EXPECT_TRUE(log.ContainsSubstring("; 20 changes are waiting and are written later, in order"));
  EXPECT_TRUE(log.Contains("Preferences are saved again; the 20 changes kept meanwhile are written"));
  PlayerPrefs::Close();
  EXPECT_THAT(Reopened(dir_.str()), EntriesAre(expected));
}

// --- One copy per data folder ------------------------------------------------------------------

// Two copies of the game on one folder. The first owns it and stores a best score; the second,
// started while the first runs, starts from that score, stores a lower one and more, and quits; then
// the first ends, by quitting or killed. The file keeps the first copy's values only, and the next
// copy owns the folder again (the lock file left behind does not block it).
TEST(PrefsStoreTest, ASecondCopyKeepsItsValuesInMemoryAndLowersNothing) {
  struct Case {
    const char* what;
    bool killFirst;
  } cases[] = {{"the first copy quits", false}, {"the first copy is killed", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    // The first copy uses ready to say that its score is stored, and the test uses go to let it
    // quit. The second copy thus runs entirely while the first holds the folder.
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
      PrefsStore store = OpenPrefsStore(dir.str());
      // Taken before the backend is moved into PlayerPrefs; the move hands over ownership but
      // leaves the object where it is.
      auto* bg = dynamic_cast<BackgroundPrefs*>(store.backend.get());
      // The children report by exit code, a different one for each step, because a failed
      // assertion in a child would not reach the test. Leaving by _Exit also skips the destructor
      // that would delete the folder.
      if (store.folderInUse || !bg) std::_Exit(3);
      PlayerPrefs::Install(std::move(store.backend));
      PlayerPrefs::SetInt("best", 40);
      if (!bg->Flush(std::chrono::seconds(10))) std::_Exit(4);
      char byte = 1;
      // Reports, then blocks until the test answers. In the killed case the child dies while
      // waiting here.
      if (::write(ready[1], &byte, 1) != 1 || ::read(go[0], &byte, 1) != 1) std::_Exit(5);
      PlayerPrefs::Close();
      std::_Exit(0);
    }
    char byte = 0;
    // Blocks until the score is on disk, so the second copy is sure to find 40.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the first copy stored its score";
    const pid_t second = ::fork();
    ASSERT_GE(second, 0);
    if (second == 0) {
      LogCapture log;
      PrefsStore store = OpenPrefsStore(dir.str());
      if (!store.folderInUse || store.backend->Where() != PrefsStore::kFolderInUse) std::_Exit(3);
      if (!log.ContainsSubstring("Another copy of the game is using the data folder \"" + dir.str() + "\""))
        std::_Exit(4);
      PlayerPrefs::Install(std::move(store.backend));
      if (PlayerPrefs::GetInt("best") != 40) std::_Exit(5);  // it starts from what is stored
      PlayerPrefs::SetInt("best", 25);
      PlayerPrefs::SetInt("gems", 7);
      if (PlayerPrefs::GetInt("best") != 25 || PlayerPrefs::GetInt("gems") != 7) std::_Exit(6);  // for the session
      PlayerPrefs::Close();
      std::_Exit(log.Count(LogLevel::Error) == 0 ? 0 : 7);
    }
    int status = 0;
    // Waits for the second copy to finish before the first is allowed to end.
    ASSERT_EQ(::waitpid(second, &status, 0), second);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "second copy, status " << status;
    if (c.killFirst)
      ::kill(first, SIGKILL);
    else
      ASSERT_EQ(::write(go[1], &byte, 1), 1);
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    EXPECT_TRUE(c.killFirst ? WIFSIGNALED(status) : WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "first copy, status " << status;
    for (int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);

    // The file is still there and yet the folder can be opened below, so it is not the file's
    // existence that marks a folder as taken.
    EXPECT_TRUE(fs::exists(dir.file(DataDirLock::kFileName)));
    PrefsStore next = OpenPrefsStore(dir.str());
    EXPECT_FALSE(next.folderInUse);
    EXPECT_EQ(next.backend->Where(), "file " + dir.file(SqlitePrefs::kFileName).string());
    PlayerPrefs::Install(std::move(next.backend));
    // The second copy's 25 and its "gems" stayed in its own memory, and the 40 was not lowered.
    EXPECT_EQ(PlayerPrefs::GetInt("best"), 40);
    EXPECT_FALSE(PlayerPrefs::HasKey("gems"));
    PlayerPrefs::Install(nullptr);
  }
}

// The game itself as the second copy: this test owns the folder and has stored values the game's run
// would lower (a new run resets the revive price step) or raise. The game, on the same folder, says
// in the log, the trace and to the player (a message that must be closed before the run starts)
// that it stores nothing; it plays a run that ends in a wall, sees its own values for the session,
// and leaves the file as the first copy wrote it.
TEST(PrefsStoreTest, TheGameOnAFolderAnotherCopyHoldsStoresNothingAndSaysSo) {
  TempDir dir;
  // Kept until the end of the test, so this process owns the folder for as long as the game runs.
  PrefsStore first = OpenPrefsStore(dir.str());
  ASSERT_FALSE(first.folderInUse);
  PlayerPrefs::Install(std::move(first.backend));
  PlayerPrefs::SetInt("revive_co_gems_step", 3);
  PlayerPrefs::SetInt("s_games_played", 50);
  const std::vector<PrefEntry> stored = {PrefEntry::Int("revive_co_gems_step", 3),
                                         PrefEntry::Int("s_games_played", 50)};

  WriteFile(dir.file("input.txt"), "30 click ButtonError\n50 key UP\n80 key LEFT\n");
  const std::string trace = dir.file("run.jsonl").string(), dump = dir.file("run.json").string();
  // Paths are put in single quotes for the shell, and the error output goes to a file so that the
  // log can be searched.
  const std::string command = std::string("'") + DOORSNAKE_BINARY +
                              "' --headless --scene game --fixed-dt 0.015625 --seed 5 --frames 300 --input '" +
                              dir.file("input.txt").string() + "' --data-dir '" + dir.str() + "' --trace '" + trace +
                              "' --dump '" + dump + "' 2>'" + dir.file("log.txt").string() + "'";
  // Returns only when the game has ended, so the log, trace and dump are complete when they are
  // read.
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(dir.file("log.txt"));
  EXPECT_NE(ReadFile(dir.file("log.txt")).find("Another copy of the game is using the data folder"), std::string::npos);

  const nlohmann::json d = nlohmann::json::parse(ReadFile(dump));
  EXPECT_EQ(d.at("prefsStore"), PrefsStore::kFolderInUse);
  EXPECT_EQ(d.at("prefs").at("revive_co_gems_step"), 0) << "the session sees its own values";
  // 51 is the stored 50 plus this run, so the game started from the first copy's values although
  // it may not store any.
  EXPECT_EQ(d.at("prefs").at("s_games_played"), 51);
  // Collects the three kinds of event in trace order. The comparison below thus checks their order
  // and also that each came exactly once.
  std::vector<std::string> said;
  std::istringstream lines(ReadFile(trace));
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json e = nlohmann::json::parse(line);
    if (e.at("event") == "PrefsStore") said.push_back("store " + e.at("store").get<std::string>());
    if (e.at("event") == "OverlayOpened" && e.at("kind") == "ErrorOverlay") said.push_back("message shown");
    if (e.at("event") == "OnStateChange" && e.at("state") == "CONTINUE") said.push_back("run ended");
  }
  EXPECT_EQ(said,
            (std::vector<std::string>{std::string("store ") + PrefsStore::kFolderInUse, "message shown", "run ended"}));

  PlayerPrefs::Close();
  EXPECT_THAT(SqlitePrefs(dir.str()).LoadAll(), EntriesAre(stored));
}

// Reading what another copy stores changes nothing in the file, whatever state it is in: a damaged
// file stays where it is (moving it aside is the owner's job), and a folder with no store has none
// made.
TEST(PrefsStoreTest, TheSnapshotOfAnotherCopysStoreChangesNoFile) {
  TempDir dir;
  // With no store to read the answer is empty, and the next line shows that not even an empty
  // database was created.
  EXPECT_TRUE(SqlitePrefs::ReadSnapshot(dir.str()).empty());
  EXPECT_TRUE(dir.Names().empty());
  WriteFile(dir.file(SqlitePrefs::kFileName), std::string(5000, '\x01'));
  std::string error;
  EXPECT_TRUE(SqlitePrefs::ReadSnapshot(dir.str(), &error).empty());
  EXPECT_NE(error, "");
  // Exactly the one file: no copy moved aside and no helper files of SQLite left next to it.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{SqlitePrefs::kFileName});
  EXPECT_TRUE(ReadFile(dir.file(SqlitePrefs::kFileName)) == std::string(5000, '\x01'));
}

// Sets an environment variable, or removes it when value is null, and puts back the former state
// at the end of its scope. Nested ones for the same name undo themselves in reverse order, so the
// outermost restores the original. The name is kept as a pointer and must outlive the object, as
// the literals used here do.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied, because the text getenv points to may change with the next setenv. An empty old_
    // means the variable was not set, which differs from being set to "".
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDirTest, XdgDataHomeThenHome) {
  TempDir root;
  const std::string xdg = root.file("xdg").string();
  const std::string home = root.file("home").string();
  const std::string fromHome = (root.file("home") / ".local" / "share" / "doorsnake").string();
  struct Case {
    const char* name;
    const char* xdg;
    std::string expected;
  };
  // Only an absolute XDG_DATA_HOME counts. An empty or relative one is passed over and the folder
  // under HOME is used, as if it were not set.
  const Case cases[] = {
      {"XDG_DATA_HOME set", xdg.c_str(), (root.file("xdg") / "doorsnake").string()},
      {"XDG_DATA_HOME unset", nullptr, fromHome},
      {"XDG_DATA_HOME empty", "", fromHome},
      {"XDG_DATA_HOME relative", "relative/data", fromHome},
  };
  ScopedEnv homeVar("HOME", home.c_str());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lives for one pass, so each case starts from the same environment.
    ScopedEnv xdgVar("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(DefaultDataDir(), c.expected);
    // Nothing in the test creates this folder, so DefaultDataDir must have made it, parents
    // included.
    EXPECT_TRUE(fs::is_directory(c.expected));
  }
  // The relative value must not have led to a folder in the working directory either.
  EXPECT_FALSE(fs::exists("relative"));

  // Neither variable: the platform's own folder, and here (a desktop without either) none at all.
  ScopedEnv noHome("HOME", nullptr);
  ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
  LogCapture log;
  EXPECT_EQ(DefaultDataDir(), "");
  EXPECT_TRUE(log.ContainsSubstring("No folder for the game's data could be found ("));
}

}  // namespace
}  // namespace plat
