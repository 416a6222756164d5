// The picture decoder (textures, colour maps, downloaded pictures): any bytes decode to a picture whose
// pixels match its size, or are refused with a reason, quickly.
#include <vector>

#include "FuzzSupport.hpp"
#include "platform/render/ImageIO.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  std::string error;
  const std::optional<plat::ImageData> image = plat::LoadImageMemory({data, size}, &error);
  if (!image) {
    if (error.empty()) fuzz::Fail("a refused picture carries no reason");
    return 0;
  }
  if (image->width <= 0 || image->height <= 0 ||
      image->rgba.size() != static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4)
    fuzz::Fail("a decoded picture's pixels do not match its size");
  return 0;
}
