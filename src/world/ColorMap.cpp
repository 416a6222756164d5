/*
 * Builds a room's colour map from a picture and answers lookups by column and row. Load checks an
 * asset path and turns it into a file name, LoadFile decodes that file, and FromImage reorders the
 * decoded bytes into colours. A failure in the first two comes back as an empty optional, with the
 * reason in `error` when the caller passed one.
 */
#include "world/ColorMap.hpp"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/render/ImageIO.h"
#include "platform/scene/Assets.h"

ColorMap::ColorMap(std::string name, int width, int height, std::vector<plat::Color> pixels)
    : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(pixels)) {}

ColorMap ColorMap::FromImage(std::string name, const plat::ImageData& image) {
  std::vector<plat::Color> pixels;
  pixels.reserve(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  // With three rows the picture's row 2 is pushed first and becomes map row 0.
  for (int row = image.height - 1; row >= 0; --row)
    for (int col = 0; col < image.width; ++col) {
      // Four bytes a pixel: in a picture 3 wide, row 1, column 2 starts at byte (1 * 3 + 2) * 4 =
      // 20.
      const std::size_t i =
          (static_cast<std::size_t>(row) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(col)) * 4;
      pixels.push_back(plat::Color::FromBytes(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]));
    }
  return ColorMap(std::move(name), image.width, image.height, std::move(pixels));
}

std::optional<ColorMap> ColorMap::LoadFile(const std::string& file, std::string* error) {
  std::string reason;
  std::optional<plat::ImageData> image = plat::LoadImageFile(file, &reason, kMaxSide);
  if (!image) {
    // The reader's reason starts with the file's name, which the line gives once.
    if (reason.starts_with(file + ": ")) reason.erase(0, file.size() + 2);
    if (error) *error = file + ": not a readable PNG picture: " + reason;
    return std::nullopt;
  }
  return FromImage(std::filesystem::path(file).stem().string(), *image);
}

std::optional<ColorMap> ColorMap::Load(std::string_view path, std::string* error) {
  if (!plat::Assets::IsValidPath(path)) {
    if (error) *error = "refused colour map path '" + std::string(path) + "'";
    return std::nullopt;
  }
  return LoadFile(plat::Assets::Root() + "/rooms/" + std::string(path) + ".png", error);
}

std::optional<plat::Color> ColorMap::At(int c, int r) const {
  if (c < 0 || r < 0 || c >= width_ || r >= height_) return std::nullopt;
  const std::size_t i = static_cast<std::size_t>(r) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(c);
  // The constructor does not compare the array's length with width * height, so a short array
  // gives nothing here instead of a read past its end.
  if (i >= pixels_.size()) return std::nullopt;
  return pixels_[i];
}

std::string ColorMap::HexOf(plat::Color c) {
  // Clamped before scaling, so each channel stays within two hex digits: 0.5 gives 127.5, rounded
  // to 128, written "80".
  auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); };
  char text[16];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return text;
}
