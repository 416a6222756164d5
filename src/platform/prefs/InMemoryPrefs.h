#pragma once
// A preference backend that keeps its rows in memory and records every operation it received, so
// tests can assert exactly what was stored (or that nothing was). Without the record it holds a
// session's values when nothing may be written (another copy of the game owns the data folder).
// The rows live in a shared Store: a test keeps the store, destroys the backend and builds a new one
// on it to model a restart.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/IPrefsBackend.h"

namespace plat {

struct PrefsOp {
  enum class Kind { Write, Delete, DeleteAll, BeginBatch, CommitBatch };
  Kind kind = Kind::Write;
  PrefEntry entry;  // Write: the entry; Delete: only the key is set

  static PrefsOp Write(PrefEntry e) { return {Kind::Write, std::move(e)}; }
  static PrefsOp Delete(std::string key) { return {Kind::Delete, {std::move(key)}}; }
  static PrefsOp DeleteAll() { return {Kind::DeleteAll, {}}; }
  static PrefsOp BeginBatch() { return {Kind::BeginBatch, {}}; }
  static PrefsOp CommitBatch() { return {Kind::CommitBatch, {}}; }
  bool operator==(const PrefsOp&) const = default;
};

class InMemoryPrefs final : public IPrefsBackend {
 public:
  struct Store {
    std::map<std::string, PrefEntry, std::less<>> rows;
    std::vector<PrefsOp> log;  // successful operations, in order
    bool keepLog = true;       // off for a store that holds a whole session
    bool failWrites = false;   // simulate a failing disk: changes fail and are not recorded
  };

  InMemoryPrefs() : store_(std::make_shared<Store>()) {}
  explicit InMemoryPrefs(std::shared_ptr<Store> store, std::string where = "in memory")
      : store_(std::move(store)), where_(std::move(where)) {}

  const std::shared_ptr<Store>& store() const { return store_; }

  std::vector<PrefEntry> LoadAll() override;
  bool Write(const PrefEntry& entry) override;
  bool Delete(std::string_view key) override;
  bool DeleteAll() override;
  bool BeginBatch() override;
  bool CommitBatch() override;
  void Close() override;
  std::string LastError() const override { return lastError_; }
  std::string Where() const override { return where_; }

 private:
  bool Usable();
  void Record(PrefsOp op);

  std::shared_ptr<Store> store_;
  std::string where_ = "in memory";
  bool closed_ = false;
  bool inBatch_ = false;
  std::string lastError_;
};

}  // namespace plat
