#pragma once
// A scratch assets root for one test: a fresh folder under the temp directory becomes the assets
// root (after dropping every loaded asset); when it goes, the loaded assets are dropped again, the
// shipped root is put back and the folder is removed.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/scene/Assets.h"

class ScratchAssets {
 public:
  explicit ScratchAssets(const std::string& name)
      : root_(std::filesystem::temp_directory_path() / ("doorsnake-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(root_ / "data");
    plat::Assets::Clear();
    plat::Assets::SetRoot(root_.string());
  }
  ~ScratchAssets() {
    plat::Assets::Clear();
    plat::Assets::SetRoot(DOORSNAKE_ASSETS_DIR);
    std::filesystem::remove_all(root_);
  }
  ScratchAssets(const ScratchAssets&) = delete;
  ScratchAssets& operator=(const ScratchAssets&) = delete;

  // Writes the record data/<path>.json, making its folders.
  void Write(const std::string& path, const std::string& json) const {
    const std::filesystem::path file = root_ / "data" / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json;
  }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};
