/*
 * Turns PNG and JPEG bytes into tightly packed RGBA pixels and writes such pixels back out as PNG.
 * Both loaders wrap their input in an SDL stream and pass it to Decode, which checks the
 * signature, decodes, converts to one pixel format and copies the rows out. Decoder set-up runs
 * once, ahead of the first decode or save.
 */
#include "platform/render/ImageIO.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>
#include <mutex>

#include "platform/core/Log.h"

namespace plat {
namespace {

void InitDecoders() {
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// Takes ownership of rw (closed in every case).
std::optional<ImageData> Decode(SDL_RWops* rw, const std::string& what) {
  if (!rw) {
    Log::Debug("image: cannot open " + what + ": " + SDL_GetError());
    return std::nullopt;
  }
  InitDecoders();
  // The signature checks put the stream back where it was, so the second check and the decoder
  // both start at the first byte.
  const char* type = IMG_isPNG(rw) ? "PNG" : IMG_isJPG(rw) ? "JPG" : nullptr;
  if (!type) {
    SDL_RWclose(rw);
    Log::Debug("image: not PNG or JPEG: " + what);
    return std::nullopt;
  }
  // The 1 makes SDL_image close rw even when decoding fails, so only the unknown-type branch above
  // closes it by hand.
  SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, type);
  if (!loaded) {
    Log::Debug("image: cannot decode " + what + ": " + IMG_GetError());
    return std::nullopt;
  }
  // Converting handles palettes, colour keys, grey and RGB sources alike.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    Log::Debug("image: cannot convert " + what + ": " + SDL_GetError());
    return std::nullopt;
  }
  ImageData image;
  image.width = rgba->w;
  image.height = rgba->h;
  const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
  image.rgba.resize(row * static_cast<std::size_t>(rgba->h));
  // Rows are copied singly because pitch may include padding: a 3 pixel wide picture has 12 bytes
  // per row, whatever the pitch.
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(image.rgba.data() + row * y, src + static_cast<std::size_t>(y) * rgba->pitch, row);
  }
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace

std::optional<ImageData> LoadImageFile(const std::string& path) {
  return Decode(SDL_RWFromFile(path.c_str(), "rb"), path);
}

std::optional<ImageData> LoadImageMemory(std::span<const std::uint8_t> bytes) {
  // SDL takes the length as an int, so a larger span would be cut by the cast below.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    Log::Debug("image: no usable bytes");
    return std::nullopt;
  }
  return Decode(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), "memory image");
}

bool SavePng(const std::string& path, const ImageData& image) {
  // The width limit keeps the int pitch, width * 4, from overflowing. A 2 x 3 picture must hold
  // exactly 24 bytes.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4 || image.width > INT_MAX / 4) {
    Log::Warning("image: not saved, the picture is empty or its size does not match its pixels: " + path);
    return false;
  }
  // SDL only reads through this pointer while saving.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                            image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Warning("image: not saved: " + path + ": " + SDL_GetError());
    return false;
  }
  InitDecoders();
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  // The surface only borrows the pixels, so freeing it leaves image intact.
  SDL_FreeSurface(surface);
  if (!ok) Log::Warning("image: not saved: " + path + ": " + IMG_GetError());
  return ok;
}

}  // namespace plat
