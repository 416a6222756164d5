// The preference store opened on a stored file of any content: a damaged one goes aside and a new
// store starts, a good one gives back its rows; either way the open store then takes a write and
// reads it back. First the file is read as a second copy of the game reads it, which must leave it
// exactly as it was.
#include <filesystem>

#include "FuzzSupport.hpp"
#include "platform/prefs/SqlitePrefs.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const fs::path dir = fuzz::ScratchDir() / "prefs";
  fs::remove_all(dir);
  fuzz::WriteFile(dir / plat::SqlitePrefs::kFileName, data, size);
  plat::SqlitePrefs::ReadSnapshot(dir.string());
  if (fs::file_size(dir / plat::SqlitePrefs::kFileName) != size) fuzz::Fail("reading a snapshot changed the file");
  {
    plat::SqlitePrefs store(dir.string(), /*busyTimeoutMs=*/0);
    // A file SQLite will not open at all (a format it does not support) is left alone, and the
    // session keeps its preferences in memory: the store then takes nothing.
    if (!store.IsOpen()) {
      if (!store.LoadAll().empty() || store.Write(plat::PrefEntry::Int("Fuzz/Key", 1)))
        fuzz::Fail("a store that is not open reads or takes values");
      return 0;
    }
    store.LoadAll();
    const plat::PrefEntry entry = plat::PrefEntry::String("Fuzz/Key", "value");
    if (!store.Write(entry)) fuzz::Fail("the opened store refuses a write: " + store.LastError());
    bool found = false;
    for (const plat::PrefEntry& e : store.LoadAll()) found = found || e == entry;
    if (!found) fuzz::Fail("a written value does not read back");
  }
  return 0;
}
