#pragma once
// The sound catalogue: one function per sound. Add a sound by writing its function and listing it in
// Catalogue().
#include <functional>
#include <string>
#include <vector>

#include "Synth.h"

namespace sfxgen {

struct SoundSpec {
  std::string name;  // also the file name, name + ".wav"
  std::function<Buffer()> make;
  // Made to repeat without a seam: the last sample runs on into the first (music layers, the run loop).
  bool loop = false;
};

const std::vector<SoundSpec>& Catalogue();

}  // namespace sfxgen
