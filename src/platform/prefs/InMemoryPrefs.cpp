/*
 * Applies each preference change straight to a shared map of rows, after one usability check, and
 * then appends it to the log. A batch only sets a flag and leaves its marks in the log; the rows
 * change at once and there is no rollback.
 */
#include "platform/prefs/InMemoryPrefs.h"

namespace plat {

bool InMemoryPrefs::Usable() {
  if (closed_) {
    lastError_ = "store is closed";
    return false;
  }
  if (store_->failWrites) {
    lastError_ = "simulated write failure";
    return false;
  }
  return true;
}

void InMemoryPrefs::Record(PrefsOp op) {
  if (store_->keepLog) store_->log.push_back(std::move(op));
}

std::vector<PrefEntry> InMemoryPrefs::LoadAll() {
  std::vector<PrefEntry> all;
  all.reserve(store_->rows.size());
  for (const auto& [key, entry] : store_->rows) all.push_back(entry);
  return all;
}

bool InMemoryPrefs::Write(const PrefEntry& entry) {
  if (!Usable()) return false;
  store_->rows.insert_or_assign(entry.key, entry);
  Record(PrefsOp::Write(entry));
  return true;
}

bool InMemoryPrefs::Delete(std::string_view key) {
  if (!Usable()) return false;
  // A missing key still counts as a success and is still recorded.
  if (auto it = store_->rows.find(key); it != store_->rows.end()) store_->rows.erase(it);
  Record(PrefsOp::Delete(std::string(key)));
  return true;
}

bool InMemoryPrefs::DeleteAll() {
  if (!Usable()) return false;
  store_->rows.clear();
  Record(PrefsOp::DeleteAll());
  return true;
}

bool InMemoryPrefs::BeginBatch() {
  if (!Usable()) return false;
  inBatch_ = true;
  Record(PrefsOp::BeginBatch());
  return true;
}

bool InMemoryPrefs::CommitBatch() {
  // Tested before Usable, so with no batch open this succeeds even after Close.
  if (!inBatch_) return true;
  if (!Usable()) return false;
  inBatch_ = false;
  Record(PrefsOp::CommitBatch());
  return true;
}

void InMemoryPrefs::Close() {
  if (closed_) return;
  // Must come before closed_ is set, or Usable would refuse the commit.
  CommitBatch();
  closed_ = true;
}

}  // namespace plat
