// Data assets (assets/data/*.json: currencies, prices, skins, room data, settings, ...): any file read
// as an asset of any registered type either loads or is reported, and its load and unload hooks run.
// The file sits beside the game's own assets, so the ones it names resolve as in the game.
#include <filesystem>

#include "FuzzSupport.hpp"
#include "GameEngine.hpp"
#include "platform/scene/Assets.h"

namespace fs = std::filesystem;

namespace {

// A copy of the assets folder made of links, with room for the fuzzed file in data/.
const fs::path& FuzzRoot() {
  static const fs::path root = [] {
    const fs::path real = plat::Assets::Root();
    const fs::path out = fuzz::ScratchDir() / "assets";
    fs::create_directories(out / "data");
    for (const fs::directory_entry& e : fs::directory_iterator(real))
      if (e.path().filename() != "data") fs::create_symlink(e.path(), out / e.path().filename());
    for (const fs::directory_entry& e : fs::directory_iterator(real / "data"))
      fs::create_symlink(e.path(), out / "data" / e.path().filename());
    return out;
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  static const bool ready = [] {
    const fs::path root = FuzzRoot();
    fuzz::GameEngine();
    plat::Assets::SetRoot(root.string());
    return true;
  }();
  (void)ready;
  fuzz::WriteFile(FuzzRoot() / "data" / "fuzzed.json", data, size);
  plat::Assets::LoadAny("fuzzed");
  plat::Assets::RunUnloadHooks();
  plat::Assets::Clear();
  return 0;
}
