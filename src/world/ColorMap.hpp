#pragma once
// A room's colour map: one colour per grid cell, as a designer paints it. Pixels are kept with the
// lowest row first (array index 0 is the bottom-left pixel), the order the parser reads them in;
// picture files store the top row first, so loading flips the rows.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Video.h"

class ColorMap {
 public:
  // A colour map is a room, one pixel a cell: today's rooms are a dozen cells a side. A file that
  // claims more is refused from its header, before a pixel is decoded.
  static constexpr int kMaxSide = 256;

  ColorMap() = default;
  // `pixels` has width * height colours, lowest row first.
  ColorMap(std::string name, int width, int height, std::vector<plat::Color> pixels);

  // Channels are byte / 255 (plat::Color::FromBytes), the same arithmetic as authored "#RRGGBB"
  // colours, so equal bytes give exactly equal colours.
  static ColorMap FromImage(std::string name, const plat::ImageData& image);
  // A PNG file; the name is the file's stem. Nothing, with `error` set to one line naming the file,
  // when it is not a readable picture or larger than kMaxSide.
  static std::optional<ColorMap> LoadFile(const std::string& file, std::string* error = nullptr);
  // A colour map of the assets: rooms/<path>.png under the assets root (path checked like any asset
  // path).
  static std::optional<ColorMap> Load(std::string_view path, std::string* error = nullptr);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<plat::Color>& pixels() const { return pixels_; }
  // Column c from the left, row r from the bottom; nothing outside the map.
  std::optional<plat::Color> At(int c, int r) const;

  // "rrggbbaa", lower-case hex of the rounded bytes.
  static std::string HexOf(plat::Color c);

 private:
  std::string name_;
  int width_ = 0;
  int height_ = 0;
  std::vector<plat::Color> pixels_;
};
