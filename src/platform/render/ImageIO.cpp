#include "platform/render/ImageIO.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/services/IPlatformServices.h"

namespace plat {
namespace {

std::optional<ImageData> Fail(const std::string& message, std::string* error) {
  Log::Debug("image: " + message);
  if (error) *error = message;
  return std::nullopt;
}

// PNG's own limit on a chunk length. A header asking for more than a side limit would only make the
// decoder allocate.
constexpr std::uint32_t kMaxPngChunk = 0x7fffffffu;

std::uint32_t BigEndian32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}
std::uint32_t BigEndian16(const std::uint8_t* p) { return (std::uint32_t{p[0]} << 8) | std::uint32_t{p[1]}; }

std::string CheckSize(const char* format, std::uint32_t width, std::uint32_t height, std::uint32_t maxSide) {
  if (width > 0 && height > 0 && width <= maxSide && height <= maxSide) return {};
  return std::string("the ") + format + " is " + std::to_string(width) + " x " + std::to_string(height) +
         " pixels (at most " + std::to_string(maxSide) + " a side)";
}

// The image library trusts chunk lengths: one that runs past the end of the bytes makes it wait for
// data that never comes (for ever, or as long as a 2 GiB allocation takes). So a PNG's chunks are
// walked first, up to IEND, each one whole within the bytes.
std::string CheckPngLayout(std::span<const std::uint8_t> bytes, std::uint32_t maxSide) {
  std::size_t at = 8;  // after the signature
  bool first = true;
  for (;;) {
    if (bytes.size() - at < 12) return "the PNG ends before its IEND chunk";
    const std::uint32_t length = BigEndian32(bytes.data() + at);
    std::string type(reinterpret_cast<const char*>(bytes.data() + at + 4), 4);
    for (char& c : type)  // the reason is one printable line
      if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) c = '?';
    if (length > kMaxPngChunk || length > bytes.size() - at - 12)
      return "the PNG chunk '" + type + "' runs past the end of the file";
    if (first) {
      if (type != "IHDR" || length != 13) return "the PNG does not start with its IHDR header";
      if (std::string size =
              CheckSize("PNG", BigEndian32(bytes.data() + at + 8), BigEndian32(bytes.data() + at + 12), maxSide);
          !size.empty())
        return size;
      first = false;
    }
    at += 12 + static_cast<std::size_t>(length);
    if (type == "IEND") return {};
  }
}

// A JPEG's size sits in its frame header; the library allocates the whole picture from it before it
// reads a pixel. The segments before it are walked to find it; anything else is the decoder's to judge.
std::string CheckJpegSize(std::span<const std::uint8_t> bytes, std::uint32_t maxSide) {
  std::size_t at = 2;  // after SOI
  while (bytes.size() - at >= 4 && bytes[at] == 0xff) {
    const std::uint8_t marker = bytes[at + 1];
    if (marker == 0xff) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {  // no length
      at += 2;
      continue;
    }
    if (marker == 0xd9 || marker == 0xda) return {};  // the end, or the scan: no frame header first
    const std::size_t length = BigEndian16(bytes.data() + at + 2);
    const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (frame) {
      if (length < 7 || bytes.size() - at < 9) return {};
      return CheckSize("JPEG", BigEndian16(bytes.data() + at + 7), BigEndian16(bytes.data() + at + 5), maxSide);
    }
    if (length < 2) return {};
    at += 2 + length;
    if (at > bytes.size()) return {};
  }
  return {};
}

// Empty when the bytes may go to the decoder (or are neither PNG nor JPEG, which it refuses itself);
// else what is wrong.
std::string CheckLayout(std::span<const std::uint8_t> bytes, std::uint32_t maxSide) {
  static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() >= sizeof kPng && std::memcmp(bytes.data(), kPng, sizeof kPng) == 0)
    return CheckPngLayout(bytes, maxSide);
  if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff)
    return CheckJpegSize(bytes, maxSide);
  return {};
}

std::optional<ImageData> Decode(std::span<const std::uint8_t> bytes, const std::string& what, std::string* error,
                                std::uint32_t maxSide) {
  if (std::string layout = CheckLayout(bytes, maxSide); !layout.empty()) return Fail(what + ": " + layout, error);
  std::string reason;
  std::optional<ImageData> image = PlatformServices().DecodeImage(bytes, reason);
  if (!image) return Fail(what + ": " + reason, error);
  // A decoder that hands back fewer pixels than its size says would send readers past the end.
  if (image->width <= 0 || image->height <= 0 ||
      image->rgba.size() != static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4)
    return Fail(what + ": the decoded picture is empty or inconsistent", error);
  if (std::string size = CheckSize("picture", static_cast<std::uint32_t>(image->width),
                                   static_cast<std::uint32_t>(image->height), maxSide);
      !size.empty())
    return Fail(what + ": " + size, error);
  return image;
}

}  // namespace

std::optional<ImageData> LoadImageFile(const std::string& path, std::string* error, std::uint32_t maxSide) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(path + ": cannot be opened (" + std::strerror(errno) + ")", error);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return Fail(path + ": cannot be read", error);
  if (bytes.empty()) return Fail(path + ": the file is empty", error);
  return Decode(bytes, path, error, maxSide);
}

std::optional<ImageData> LoadImageMemory(std::span<const std::uint8_t> bytes, std::string* error,
                                         std::uint32_t maxSide) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX))
    return Fail("memory image: no usable bytes", error);
  return Decode(bytes, "memory image", error, maxSide);
}

bool SavePng(const std::string& path, const ImageData& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4 || image.width > INT_MAX / 4) {
    Log::Warning("image: not saved, the picture is empty or its size does not match its pixels: " + path);
    return false;
  }
  // Written beside the target and renamed over it, so a crash never leaves half a picture.
  std::string reason;
  const std::string temporary = TemporaryPathFor(path);
  // The image library reports no failed file write (a full disk leaves a short file and success), so
  // the picture is read back before it replaces the old one.
  bool written = PlatformServices().WritePng(temporary, image, reason);
  if (written) {
    const std::optional<ImageData> back = LoadImageFile(temporary, &reason);
    written = back && back->width == image.width && back->height == image.height;
    if (back && !written) reason = "the written picture has another size";
  }
  if (written && ReplaceWithTemporary(temporary, path, &reason)) return true;
  std::error_code ignored;
  std::filesystem::remove(temporary, ignored);
  Log::Warning("image: not saved: " + path + ": " + reason);
  return false;
}

}  // namespace plat
