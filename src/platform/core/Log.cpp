/*
 * Routes each line to the captures first and then to the platform sink or stderr. Write takes no
 * lock, so it belongs to the main thread; other threads go through FromAnyThread, whose lines wait
 * until FlushQueued passes them to Write. The mutex guards only that queue.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace plat {
namespace {

struct LogState {
  Log::Sink platformSink;
  LogLevel minimum = LogLevel::Debug;
  bool capturesPassThrough = true;
  int nextCaptureId = 1;
  std::mutex queueMutex;
  std::vector<std::pair<LogLevel, std::string>> queued;
};

// Built on first use, so logging works even from another file's static initialisers.
LogState& State() {
  static LogState s;
  return s;
}

void WriteStderr(LogLevel level, std::string_view text) {
  const char* prefix = level == LogLevel::Error     ? "[E] "
                       : level == LogLevel::Warning ? "[W] "
                       : level == LogLevel::Debug   ? "[D] "
                                                    : "[I] ";
  // A string_view need not end in a null character, so the length is passed explicitly.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

}  // namespace

std::vector<std::pair<int, Log::Sink>>& Log::Captures() {
  static std::vector<std::pair<int, Sink>> captures;
  return captures;
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  auto& captures = Captures();
  bool toPlatform = captures.empty() || s.capturesPassThrough;
  // Captures see every level; the minimum below filters only the platform output.
  for (auto& [id, sink] : captures) sink(level, text);
  if (!toPlatform || level < s.minimum) return;
  if (s.platformSink)
    s.platformSink(level, text);
  else
    WriteStderr(level, text);
}

void Log::FromAnyThread(LogLevel level, std::string text) {
  LogState& s = State();
  std::lock_guard lock(s.queueMutex);
  s.queued.emplace_back(level, std::move(text));
}

void Log::FlushQueued() {
  // Swapping under the lock and writing outside it lets a sink call FromAnyThread without
  // deadlocking on the mutex. Lines queued meanwhile wait for the next flush.
  std::vector<std::pair<LogLevel, std::string>> lines;
  {
    std::lock_guard lock(State().queueMutex);
    lines.swap(State().queued);
  }
  for (auto& [level, text] : lines) Write(level, text);
}

void Log::SetPlatformSink(Sink sink) { State().platformSink = std::move(sink); }
void Log::SetMinimumLevel(LogLevel level) { State().minimum = level; }

LogCapture::LogCapture(bool passThrough) : id_(State().nextCaptureId++) {
  State().capturesPassThrough = passThrough;
  // The sink holds this object's address, which is why the class cannot be copied and the
  // destructor must take the entry out again.
  Log::Captures().emplace_back(id_, [this](LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() {
  auto& c = Log::Captures();
  // Removal goes by id, so captures may end in a different order than they began.
  std::erase_if(c, [this](const auto& p) { return p.first == id_; });
  if (c.empty()) State().capturesPassThrough = true;
}

bool LogCapture::Contains(std::string_view text) const {
  for (auto& l : lines_)
    if (l.text == text) return true;
  return false;
}

// An empty part matches as soon as one line has been captured.
bool LogCapture::ContainsSubstring(std::string_view part) const {
  for (auto& l : lines_)
    if (l.text.find(part) != std::string::npos) return true;
  return false;
}

std::size_t LogCapture::Count(LogLevel level) const {
  std::size_t n = 0;
  for (auto& l : lines_)
    if (l.level == level) ++n;
  return n;
}

}  // namespace plat
