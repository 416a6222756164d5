#pragma once
// What every harness shares: quiet logs (the readers report every fault they meet, which is the point,
// but a line per input would drown libFuzzer's own output), and a scratch folder of this process for
// readers that only read files.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace fuzz {

// DOORSNAKE_FUZZ_LOG=1 keeps the log on stderr, to see what a crashing input was reported as.
inline void QuietLog() {
  static const bool once = [] {
    if (!std::getenv("DOORSNAKE_FUZZ_LOG")) plat::Log::SetPlatformSink([](plat::LogLevel, std::string_view) {});
    return true;
  }();
  (void)once;
}

// A fresh folder for this process, removed again at exit.
inline const std::filesystem::path& ScratchDir() {
  struct Dir {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("doorsnake_fuzz_" + std::to_string(::getpid()));
    Dir() {
      std::filesystem::remove_all(path);
      std::filesystem::create_directories(path);
    }
    ~Dir() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static Dir dir;
  return dir.path;
}

inline void WriteFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A broken invariant: abort, so libFuzzer keeps the input.
[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz: %s\n", what.c_str());
  std::abort();
}

}  // namespace fuzz
