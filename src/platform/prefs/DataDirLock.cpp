#include "platform/prefs/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace plat {

DataDirLock DataDirLock::Acquire(const std::string& dir) {
  DataDirLock lock;
  lock.path_ = (std::filesystem::path(dir) / kFileName).string();
  // Close-on-exec: a program the game starts must not keep the folder locked after the game quits.
  lock.fd_ = ::open(lock.path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lock.fd_ < 0) {
    lock.state_ = State::Failed;
    lock.error_ = lock.path_ + ": " + std::strerror(errno);
    return lock;
  }
  int rc;
  do rc = ::flock(lock.fd_, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    lock.state_ = State::Held;
    return lock;
  }
  const int why = errno;
  ::close(lock.fd_);
  lock.fd_ = -1;
  if (why == EWOULDBLOCK) {
    lock.state_ = State::Busy;
    lock.error_ = "another copy of the game holds " + lock.path_;
  } else {
    lock.state_ = State::Failed;
    lock.error_ = lock.path_ + ": " + std::strerror(why);
  }
  return lock;
}

DataDirLock::~DataDirLock() { Release(); }

DataDirLock::DataDirLock(DataDirLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      state_(std::exchange(other.state_, State::None)),
      path_(std::move(other.path_)),
      error_(std::move(other.error_)) {}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
    state_ = std::exchange(other.state_, State::None);
    path_ = std::move(other.path_);
    error_ = std::move(other.error_);
  }
  return *this;
}

void DataDirLock::Release() {
  // The file stays: removing it would let a copy that opened it before the removal lock a file
  // that no longer has the name the next copy locks.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (state_ == State::Held) state_ = State::None;
}

}  // namespace plat
