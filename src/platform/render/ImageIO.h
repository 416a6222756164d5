#pragma once
// Picture files to and from ImageData (RGBA8, rows top to bottom) through SDL2_image. Only PNG and JPEG
// are read: those are what the game ships and downloads, and other decoders need not see outside bytes.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/render/Video.h"

namespace plat {

// Nothing when the file is missing, not PNG/JPEG, or damaged (logged at debug level only).
std::optional<ImageData> LoadImageFile(const std::string& path);
std::optional<ImageData> LoadImageMemory(std::span<const std::uint8_t> bytes);

// False, with a logged reason, when the image is empty or inconsistent or the file cannot be written.
bool SavePng(const std::string& path, const ImageData& image);

}  // namespace plat
