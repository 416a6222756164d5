#pragma once
// One copy of the game per data folder: an exclusive lock on <dir>/doorsnake.lock, taken without
// waiting and held for as long as this object lives (the store keeps it while it is open). The lock
// is the system's (flock), so a copy that crashes or is killed releases it, and a file left behind
// never blocks the next start. Locks are per open file: a second lock on the same folder from this
// process is refused too.
#include <string>

namespace plat {

class DataDirLock {
 public:
  static constexpr const char* kFileName = "doorsnake.lock";
  enum class State {
    None,    // not asked for (a default-made lock)
    Held,    // this copy owns the folder
    Busy,    // another copy holds it
    Failed,  // the lock file could not be made or locked (error() says why)
  };

  DataDirLock() = default;
  static DataDirLock Acquire(const std::string& dir);
  ~DataDirLock();
  DataDirLock(DataDirLock&& other) noexcept;
  DataDirLock& operator=(DataDirLock&& other) noexcept;
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  State state() const { return state_; }
  const std::string& path() const { return path_; }
  const std::string& error() const { return error_; }
  void Release();

 private:
  int fd_ = -1;
  State state_ = State::None;
  std::string path_;
  std::string error_;
};

}  // namespace plat
