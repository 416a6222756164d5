/*
 * Builds and creates the app's own folder beneath the one the run set, reporting failure through
 * `error` and an empty result.
 */
#include "platform/backend/headless/HeadlessPlatformServices.h"

#include <filesystem>
#include <system_error>

namespace plat {

std::string HeadlessPlatformServices::AppDataFolder(std::string_view org, std::string_view app, std::string& error) {
  if (folder_.empty()) {
    error = "a headless run has no app folder";
    return {};
  }
  // Same shape as the desktop's answer: <folder>/<org>/<app>, created.
  const std::filesystem::path dir = std::filesystem::path(folder_) / org / app;
  std::error_code ec;
  // This overload reports through `ec` instead of throwing; a folder that already exists leaves
  // `ec` clear, so repeated calls succeed.
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  return dir.string();
}

}  // namespace plat
