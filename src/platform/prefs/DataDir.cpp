#include "platform/prefs/DataDir.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/core/Log.h"

namespace plat {
namespace fs = std::filesystem;

namespace {

std::string FromEnvironment() {
  // The base-directory rules ignore a relative XDG_DATA_HOME: it would depend on the working folder.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "doorsnake").string();
  const char* home = std::getenv("HOME");
  if (home && *home) return (fs::path(home) / ".local" / "share" / "doorsnake").string();
  return {};
}

}  // namespace

std::string DefaultDataDir() {
  std::string dir = FromEnvironment();
  if (dir.empty()) {
    // SDL_GetPrefPath makes the folder itself and may be called before SDL_Init.
    std::unique_ptr<char, decltype(&SDL_free)> pref(SDL_GetPrefPath("Quillfen", "doorsnake"), &SDL_free);
    if (!pref) {
      Log::Error(std::string("No folder for the game's data could be found (") + SDL_GetError() + ")");
      return {};
    }
    dir = pref.get();
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    Log::Error("The data folder \"" + dir + "\" could not be created (" + ec.message() + ")");
    return {};
  }
  return dir;
}

}  // namespace plat
