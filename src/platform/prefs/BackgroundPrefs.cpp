#include "platform/prefs/BackgroundPrefs.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"

namespace plat {
namespace {

std::string Changes(std::size_t n) { return std::to_string(n) + (n == 1 ? " change" : " changes"); }

}  // namespace

BackgroundPrefs::BackgroundPrefs(std::unique_ptr<IPrefsBackend> inner) : BackgroundPrefs(std::move(inner), Options{}) {}

BackgroundPrefs::BackgroundPrefs(std::unique_ptr<IPrefsBackend> inner, Options options)
    : inner_(std::move(inner)), options_(options) {
  writer_ = std::thread([this] { Run(); });
}

BackgroundPrefs::~BackgroundPrefs() { Close(); }

std::vector<PrefEntry> BackgroundPrefs::LoadAll() {
  // Nothing is queued yet when the facade installs us, so the writer leaves the backend alone.
  std::lock_guard<std::mutex> lock(mutex_);
  return inner_->LoadAll();
}

void BackgroundPrefs::Submit(Op op) {
  if (inBatch_) {
    batch_.push_back(std::move(op));
    return;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.push_back(Unit{std::move(op)});
  ++submitted_;
  wake_.notify_one();
}

bool BackgroundPrefs::Write(const PrefEntry& entry) {
  if (closed_) return false;
  Submit({Op::Kind::Write, entry});
  return true;
}

bool BackgroundPrefs::Delete(std::string_view key) {
  if (closed_) return false;
  Submit({Op::Kind::Delete, PrefEntry{std::string(key)}});
  return true;
}

bool BackgroundPrefs::DeleteAll() {
  if (closed_) return false;
  Submit({Op::Kind::DeleteAll, {}});
  return true;
}

bool BackgroundPrefs::BeginBatch() {
  if (closed_) return false;
  inBatch_ = true;
  return true;
}

bool BackgroundPrefs::CommitBatch() {
  if (!inBatch_) return true;
  inBatch_ = false;
  if (batch_.empty()) return true;
  std::lock_guard<std::mutex> lock(mutex_);
  submitted_ += batch_.size();
  queue_.push_back(std::move(batch_));
  batch_.clear();
  wake_.notify_one();
  return true;
}

bool BackgroundPrefs::Apply(const std::deque<Unit>& units, std::string& error) {
  if (!inner_->BeginBatch()) {
    error = inner_->LastError();
    return false;
  }
  for (const Unit& unit : units)
    for (const Op& op : unit) {
      bool ok = false;
      switch (op.kind) {
        case Op::Kind::Write:
          ok = inner_->Write(op.entry);
          break;
        case Op::Kind::Delete:
          ok = inner_->Delete(op.entry.key);
          break;
        case Op::Kind::DeleteAll:
          ok = inner_->DeleteAll();
          break;
      }
      if (!ok) {
        // Whatever did land is a prefix of the same changes, which all go again later: replaying
        // them in order gives the same rows.
        error = inner_->LastError();
        inner_->CommitBatch();
        return false;
      }
    }
  if (inner_->CommitBatch()) return true;
  error = inner_->LastError();
  return false;
}

void BackgroundPrefs::Run() {
  using Clock = std::chrono::steady_clock;
  std::unique_lock<std::mutex> lock(mutex_);
  Clock::time_point retryAt{};
  for (;;) {
    if (queue_.empty()) {
      if (stopping_) break;
      wake_.wait(lock);
      continue;
    }
    const Clock::time_point now = Clock::now();
    if (stopping_ && failing_ && now >= stopDeadline_) break;
    if (now < retryAt) {
      wake_.wait_until(lock, stopping_ ? std::min(retryAt, stopDeadline_) : retryAt);
      continue;
    }
    // Taken in one swap, so a long queue never holds the lock that the frame's next value needs.
    std::deque<Unit> units;
    units.swap(queue_);
    std::size_t n = 0;
    for (const Unit& u : units) n += u.size();
    lock.unlock();
    std::string error;
    const bool ok = Apply(units, error);
    if (ok) units.clear();  // released outside the lock too
    lock.lock();
    if (ok) {
      committed_ += n;
      if (failing_)
        Log::FromAnyThread(LogLevel::Info,
                           "Preferences are saved again; the " + Changes(n) + " kept meanwhile are written");
      writerLogged_ = writerLogged_ || failing_;
      failing_ = false;
      lastError_.clear();
      done_.notify_all();
      continue;
    }
    // Refused: back to the front, ahead of anything queued meanwhile, so the order holds.
    for (Unit& u : queue_) units.push_back(std::move(u));
    queue_.swap(units);
    lastError_ = error;
    writerLogged_ = true;
    // One line for the whole refusal, however many values wait or are retried meanwhile.
    if (!failing_)
      Log::FromAnyThread(LogLevel::Warning, "Preferences could not be saved now (" + error + "); " + Changes(n) +
                                                " are waiting and are written later, in order");
    failing_ = true;
    retryAt = Clock::now() + options_.retryDelay;
  }
  done_.notify_all();
}

void BackgroundPrefs::Close() {
  if (closed_) return;
  CommitBatch();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    stopDeadline_ = std::chrono::steady_clock::now() + options_.closeTimeout;
  }
  wake_.notify_all();
  if (writer_.joinable()) writer_.join();
  closed_ = true;
  // The writer's lines come before the verdict. Only when it wrote any: a store left to the exit
  // handlers closes after the log may be gone.
  if (writerLogged_) Log::FlushQueued();
  std::size_t lost = 0;
  for (const Unit& u : queue_) lost += u.size();
  if (lost)
    Log::Error("Preferences: " + Changes(lost) + " could not be saved before the store closed (" + lastError_ + ")");
  inner_->Close();
}

std::string BackgroundPrefs::LastError() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return closed_ && lastError_.empty() ? "store is closed" : lastError_;
}

// The wrapped backend sets what Where reads when it opens and when it closes, never while the
// writer runs, so this read needs no lock.
std::string BackgroundPrefs::Where() const { return inner_->Where(); }

std::uint64_t BackgroundPrefs::Submitted() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return submitted_;
}

std::uint64_t BackgroundPrefs::Committed() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return committed_;
}

bool BackgroundPrefs::Flush(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mutex_);
  const std::uint64_t target = submitted_;
  return done_.wait_for(lock, timeout, [&] { return committed_ >= target; });
}

}  // namespace plat
