#pragma once
// Takes the file syncs of the preference store off the frame: changes are queued and a writer thread
// commits them to the wrapped backend, everything that is waiting in one transaction, so a stored
// value costs the frame a queue push and is durable within a frame or two instead of before the call
// returns. Reads never wait: the facade (PlayerPrefs) answers from its own table at once.
//
// Order and batches hold: changes reach the backend in the order they were made, and a PrefsBatch
// travels as one unit that is never split across transactions. When the backend refuses a commit
// (another process holds the write lock, the disk is full), nothing is lost or reordered: the
// changes stay queued and are tried again, with one warning when saving stops (saying how many
// changes wait) and one line when it works again (how many were written then). Close() (the quit sequence) writes
// everything still queued before the backend closes, waiting at most `closeTimeout` for a store that stays refused.
//
// The wrapped backend is used only by the writer thread once the first change is queued; LoadAll is
// the one call made on the caller's thread, before that.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs/IPrefsBackend.h"

namespace plat {

class BackgroundPrefs final : public IPrefsBackend {
 public:
  struct Options {
    std::chrono::milliseconds retryDelay{200};      // after a refused commit
    std::chrono::milliseconds closeTimeout{10000};  // how long Close keeps trying
  };

  explicit BackgroundPrefs(std::unique_ptr<IPrefsBackend> inner);
  BackgroundPrefs(std::unique_ptr<IPrefsBackend> inner, Options options);
  ~BackgroundPrefs() override;
  BackgroundPrefs(const BackgroundPrefs&) = delete;
  BackgroundPrefs& operator=(const BackgroundPrefs&) = delete;

  std::vector<PrefEntry> LoadAll() override;
  // Queued; true unless the store is closed.
  bool Write(const PrefEntry& entry) override;
  bool Delete(std::string_view key) override;
  bool DeleteAll() override;
  bool BeginBatch() override;
  bool CommitBatch() override;
  void Close() override;
  // The last refusal of the wrapped backend ("" while saving works).
  std::string LastError() const override;
  // The wrapped backend's.
  std::string Where() const override;

  // Changes handed over so far, and how many of them are durable (a batch counts once it ends).
  std::uint64_t Submitted() const;
  std::uint64_t Committed() const;
  // Waits until every change handed over before the call is durable; false when `timeout` passed.
  bool Flush(std::chrono::milliseconds timeout);

 private:
  struct Op {
    enum class Kind { Write, Delete, DeleteAll } kind = Kind::Write;
    PrefEntry entry;  // Delete: only the key
  };
  using Unit = std::vector<Op>;  // one change, or one whole batch

  void Submit(Op op);
  void Run();  // the writer thread
  bool Apply(const std::deque<Unit>& units, std::string& error);

  std::unique_ptr<IPrefsBackend> inner_;
  const Options options_;
  bool inBatch_ = false;  // caller's thread only
  Unit batch_;
  bool closed_ = false;  // caller's thread only

  mutable std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<Unit> queue_;
  std::uint64_t submitted_ = 0, committed_ = 0;
  bool stopping_ = false;
  bool failing_ = false;
  bool writerLogged_ = false;
  std::string lastError_;
  std::chrono::steady_clock::time_point stopDeadline_{};
  std::thread writer_;
};

}  // namespace plat
