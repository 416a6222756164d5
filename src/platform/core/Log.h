#pragma once
// The platform log: synchronous and ordered on the main thread. Sinks receive (level, text); the
// desktop sink writes stderr with an [I]/[W]/[E] prefix, tests install a LogCapture.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
 public:
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
#ifdef NDEBUG
  static void Debug(std::string_view) {}
#else
  static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
#endif
  static void Write(LogLevel level, std::string_view text);
  // Worker threads: queued, written on the main thread at the dispatcher phase.
  static void FromAnyThread(LogLevel level, std::string text);
  static void FlushQueued();

  using Sink = std::function<void(LogLevel, std::string_view)>;
  // Replaces the platform sink (stderr) for the process; an empty sink restores it.
  static void SetPlatformSink(Sink sink);
  static void SetMinimumLevel(LogLevel level);

 private:
  friend class LogCapture;
  static std::vector<std::pair<int, Sink>>& Captures();
};

// Records every line written while it lives. Tests assert exact texts and the absence of lines.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  // passThrough: also write to the platform sink.
  explicit LogCapture(bool passThrough = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  bool Contains(std::string_view text) const;           // a line equal to text
  bool ContainsSubstring(std::string_view part) const;  // a line containing part
  std::size_t Count(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<Line> lines_;
};

// A secret value (keys, tokens, personal data): never streamed or formatted in the clear.
template <class T>
class Secret {
 public:
  Secret() = default;
  explicit Secret(T v) : value_(std::move(v)) {}
  const T& Reveal() const { return value_; }  // transport, hashing and SDK call sites only
  std::string ToString() const { return "***"; }
  bool empty() const { return value_.empty(); }

 private:
  T value_{};
};

}  // namespace plat
