#pragma once
// Picture files to and from ImageData (RGBA8, rows top to bottom). The one picture decoder of the game:
// textures, room colour maps and downloaded pictures all come through here, and the platform services
// (SDL2_image on desktop) do the decoding. Only PNG and JPEG are read: those are what the game ships and
// downloads, and other decoders need not see outside bytes.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/render/Video.h"

namespace plat {

// The largest side of any picture the game reads: no texture, atlas page or downloaded picture comes
// near it. Readers of smaller things (a room's colour map) pass a limit of their own.
inline constexpr std::uint32_t kMaxImageSide = 8192;

// Nothing when the file is missing, not PNG/JPEG, damaged, or larger than `maxSide` on a side (refused
// from its header, before anything is decoded). The reason is logged at debug level only (callers
// decide whether an absent picture is worth a warning) and, when `error` is given, stored there as one
// line naming the file: "<path>: not a PNG or JPEG picture".
std::optional<ImageData> LoadImageFile(const std::string& path, std::string* error = nullptr,
                                       std::uint32_t maxSide = kMaxImageSide);
std::optional<ImageData> LoadImageMemory(std::span<const std::uint8_t> bytes, std::string* error = nullptr,
                                         std::uint32_t maxSide = kMaxImageSide);

// False, with a logged reason, when the image is empty or inconsistent or the file cannot be written.
bool SavePng(const std::string& path, const ImageData& image);

}  // namespace plat
