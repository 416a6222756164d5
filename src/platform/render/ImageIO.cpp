#include "platform/render/ImageIO.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/IPlatformServices.h"

namespace plat {
namespace {

std::optional<ImageData> Fail(const std::string& message, std::string* error) {
  Log::Debug("image: " + message);
  if (error) *error = message;
  return std::nullopt;
}

std::optional<ImageData> Decode(std::span<const std::uint8_t> bytes, const std::string& what, std::string* error) {
  std::string reason;
  std::optional<ImageData> image = PlatformServices().DecodeImage(bytes, reason);
  if (!image) return Fail(what + ": " + reason, error);
  // A decoder that hands back fewer pixels than its size says would send readers past the end.
  if (image->width <= 0 || image->height <= 0 ||
      image->rgba.size() != static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4)
    return Fail(what + ": the decoded picture is empty or inconsistent", error);
  return image;
}

}  // namespace

std::optional<ImageData> LoadImageFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(path + ": cannot be opened (" + std::strerror(errno) + ")", error);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return Fail(path + ": cannot be read", error);
  if (bytes.empty()) return Fail(path + ": the file is empty", error);
  return Decode(bytes, path, error);
}

std::optional<ImageData> LoadImageMemory(std::span<const std::uint8_t> bytes, std::string* error) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX))
    return Fail("memory image: no usable bytes", error);
  return Decode(bytes, "memory image", error);
}

bool SavePng(const std::string& path, const ImageData& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4 || image.width > INT_MAX / 4) {
    Log::Warning("image: not saved, the picture is empty or its size does not match its pixels: " + path);
    return false;
  }
  std::string reason;
  if (PlatformServices().WritePng(path, image, reason)) return true;
  Log::Warning("image: not saved: " + path + ": " + reason);
  return false;
}

}  // namespace plat
