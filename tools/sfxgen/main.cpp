// sfxgen OUTDIR: synthesises every sound of the catalogue into OUTDIR as 16-bit mono 48 kHz WAV and lists
// them in sounds.json. Pure computation, so every run writes the same bytes.
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "Sounds.h"
#include "Wav.h"
#include "platform/core/Files.h"

namespace {

void Run(const std::filesystem::path& outDir) {
  std::filesystem::create_directories(outDir);
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const sfxgen::SoundSpec& entry : sfxgen::Catalogue()) {
    const auto pcm = sfxgen::ToPcm16(entry.make());
    const std::string file = entry.name + ".wav";
    sfxgen::WriteWav(outDir / file, pcm, sfxgen::kSampleRate);
    list.push_back({{"name", entry.name},
                    {"file", file},
                    {"seconds", static_cast<double>(pcm.size()) / sfxgen::kSampleRate},
                    {"loop", entry.loop}});
  }
  std::string error;
  if (!plat::WriteFileAtomically((outDir / "sounds.json").string(),
                                 nlohmann::ordered_json{{"sounds", list}}.dump(2) + "\n", &error))
    throw std::runtime_error("cannot write " + error);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sfxgen OUTDIR\n");
    return 2;
  }
  try {
    Run(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sfxgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
