// Translation tables (assets/localization/<code>.json): any file as the English table either gives
// texts or is reported, and every lookup still answers (the term itself when there is no text).
#include <filesystem>
#include <memory>

#include "FuzzSupport.hpp"
#include "platform/loc/Loc.h"
#include "platform/prefs/InMemoryPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Engine.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  static const bool ready = [] {
    plat::PlayerPrefs::Install(std::make_unique<plat::InMemoryPrefs>());
    plat::Loc::SetDeviceLocales(std::vector<std::string>{"en-US"});
    return true;
  }();
  (void)ready;
  // Never destroyed: at exit it would outlive the registries it releases into.
  static plat::Engine& engine = *std::make_unique<plat::Engine>().release();
  (void)engine;
  const fs::path dir = fuzz::ScratchDir() / "localization";
  fuzz::WriteFile(dir / "en.json", data, size);
  plat::Loc::SetTablesDirectory(dir.string());  // forgets the table read for the last input
  plat::Loc::Reset();
  for (const char* term : {"Toast/NoInternet", "Greeting/Hello", "", "a/b/c"}) {
    const std::string text = plat::Loc::Translate(term);
    if (!plat::Loc::HasTerm(term) && text != term) fuzz::Fail("a term without a text does not come back as itself");
  }
  plat::Loc::CurrentLanguage();
  plat::Loc::FontFor("en");
  plat::Loc::SetLanguage("en", /*remember=*/false, /*forceReload=*/true);
  return 0;
}
