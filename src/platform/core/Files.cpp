/*
 * Replaces files by writing a sibling and renaming it over the target. WriteFileAtomically writes
 * the sibling and hands it to ReplaceWithTemporary, which other writers can call with a file they
 * produced themselves. Failed writes and renames try to remove the temporary and leave the target
 * as it was.
 */
#include "platform/core/Files.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace plat {

namespace {

void Say(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

// Staying in the target's folder keeps the rename within one directory; for process 123, "a.txt"
// gives "a.txt.tmp-123".
std::string TemporaryPathFor(const std::string& path) { return path + ".tmp-" + std::to_string(::getpid()); }

bool ReplaceWithTemporary(const std::string& temporary, const std::string& path, std::string* error) {
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (!ec) return true;
  // The message is built first because the remove below overwrites ec.
  Say(error, path + ": " + ec.message());
  std::filesystem::remove(temporary, ec);
  return false;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  const std::string temporary = TemporaryPathFor(path);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (out) out.flush();
    // Stream failure is sticky, so this one test covers open, write and flush.
    if (!out) {
      Say(error, path + ": " + std::strerror(errno));
      std::error_code ec;
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  return ReplaceWithTemporary(temporary, path, error);
}

bool CanWriteFile(const std::string& path, std::string* error) {
  std::error_code ec;
  // A probe beside a folder could succeed although a file cannot replace the folder itself.
  if (std::filesystem::is_directory(path, ec)) {
    Say(error, path + ": is a folder");
    return false;
  }
  // Probing under the temporary name leaves an existing target untouched.
  const std::string probe = TemporaryPathFor(path);
  std::FILE* f = std::fopen(probe.c_str(), "wb");
  if (!f) {
    Say(error, path + ": " + std::strerror(errno));
    return false;
  }
  std::fclose(f);
  std::filesystem::remove(probe, ec);
  return true;
}

}  // namespace plat
