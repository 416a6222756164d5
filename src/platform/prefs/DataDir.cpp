/*
 * Tries the environment first and asks the platform services only when that yields no path, then
 * creates the folder; either failure is logged and returned as an empty string.
 */
#include "platform/prefs/DataDir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/services/IPlatformServices.h"

namespace plat {
namespace fs = std::filesystem;

namespace {

std::string FromEnvironment() {
  // The base-directory rules ignore a relative XDG_DATA_HOME: it would depend on the working folder.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // With XDG_DATA_HOME=/data this gives /data/doorsnake; unset, empty or relative values fall
  // through to HOME.
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "doorsnake").string();
  const char* home = std::getenv("HOME");
  if (home && *home) return (fs::path(home) / ".local" / "share" / "doorsnake").string();
  return {};
}

}  // namespace

std::string DefaultDataDir() {
  std::string dir = FromEnvironment();
  if (dir.empty()) {
    std::string error;
    dir = PlatformServices().AppDataFolder("Quillfen", "doorsnake", error);
    if (dir.empty()) {
      Log::Error("No folder for the game's data could be found (" + error + ")");
      return {};
    }
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  // Test ec, not the call's result: create_directories also returns false when the folder already
  // exists, which is the normal case after the first run.
  if (ec) {
    Log::Error("The data folder \"" + dir + "\" could not be created (" + ec.message() + ")");
    return {};
  }
  return dir;
}

}  // namespace plat
