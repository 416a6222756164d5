// Room colour maps: a PNG decoded into a colour map and parsed with the regular room settings, in every
// variant the room builder makes (four quarter turns, each also mirrored). Bytes that are no picture
// are read as a small square of RGBA pixels instead, so the parser also sees colours no PNG mutation
// would reach.
#include <algorithm>
#include <cmath>
#include <vector>

#include "FuzzSupport.hpp"
#include "platform/render/ImageIO.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Blueprint.h"
#include "world/ColorDataParser.hpp"
#include "world/ColorMap.hpp"
#include "world/RoomGeneratorSettings.hpp"

namespace {

const RoomGeneratorSettings* Settings() {
  static const RoomGeneratorSettings* settings = [] {
    plat::Blueprint::SetSearchPath({plat::Assets::Root() + "/templates"});
    RoomGeneratorSettings::RegisterAssetTypes();
    const RoomGeneratorSettings* s = plat::Assets::Load<RoomGeneratorSettings>("RegularRoomSettings");
    if (!s) fuzz::Fail("the regular room settings do not load");
    return s;
  }();
  return settings;
}

ColorMap FromRawBytes(const std::uint8_t* data, std::size_t size) {
  const int side = std::min(33, static_cast<int>(std::sqrt(static_cast<double>(size / 4))));
  std::vector<plat::Color> pixels;
  for (int i = 0; i < side * side; ++i)
    pixels.push_back(plat::Color::FromBytes(data[i * 4], data[i * 4 + 1], data[i * 4 + 2], data[i * 4 + 3]));
  return ColorMap("raw", side, side, std::move(pixels));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const RoomGeneratorSettings* settings = Settings();
  const std::optional<plat::ImageData> image = plat::LoadImageMemory({data, size});
  // Rooms are a few dozen cells a side; a big picture only makes the run slow.
  if (image && static_cast<long>(image->width) * image->height > 64 * 64) return 0;
  ColorMap map = image ? ColorMap::FromImage("fuzzed", *image) : FromRawBytes(data, size);
  const std::size_t cells = static_cast<std::size_t>(map.width()) * static_cast<std::size_t>(map.height());
  ColorDataParser parser(std::move(map), settings);
  if (parser.GetCompleteTileList().size() > cells) fuzz::Fail("more cells than pixels");
  for (int turns = 0; turns < 4; ++turns)
    for (bool flipped : {false, true}) {
      parser.ProcessData(static_cast<RoomData::RotationSpace>(turns), flipped);
      for (const TileData& t : parser.GetCompleteTileList()) {
        if (parser.GetTileDataFromCoordinate(t.x, t.y) == nullptr) fuzz::Fail("a listed cell is not found");
        parser.GetTileUnder(t);
      }
    }
  return 0;
}
