/*
 * Keeps a picture in memory as tightly packed bytes, bottom row first, and mirrors it to a video
 * backend on demand. Pixel edits touch only the memory copy; Apply raises a version number, and
 * the next Bind sees that it differs from the uploaded one and sends the picture again. Images
 * enter and leave top row first, so FromImage and ToImage both flip the rows. After Apply has made
 * a texture unreadable, Bind drops the memory copy once the backend holds it.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/ImageIO.h"

namespace plat {
namespace {

// Rounds to nearest, so 0.5 becomes 127.5 and then 128, and a byte passed through ToUnit and back
// is unchanged.
std::uint8_t ToByte(float v) {
  if (!(v > 0)) return 0;  // also NaN
  if (v >= 1) return 255;
  return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

float ToUnit(std::uint8_t b) { return static_cast<float>(b) / 255.0f; }

// A coordinate far outside the picture must not overflow the integer cast below.
float ClampCoordinate(float x, int size) {
  // Infinities and NaN sample from coordinate 0. The limits of -1 and size still lie outside the
  // picture, so SampleBilinear's index clamps resolve them to the edge pixels.
  if (!std::isfinite(x)) return 0;
  return std::clamp(x, -1.0f, static_cast<float>(size));
}

}  // namespace

// The private tag lets make_shared reach a public constructor while only members can call it;
// Create and FromImage check the size first.
Texture::Texture(Private, int width, int height, TextureFormat format, bool mipmaps)
    : width_(width), height_(height), format_(format), mipmaps_(mipmaps) {
  // Zeroed bytes read back as transparent black in RGBA8, opaque black in RGB8 and transparent
  // white in A8. Widening before multiplying avoids int overflow.
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * Channels(), 0);
}

Texture::~Texture() { Unbind(); }

std::shared_ptr<Texture> Texture::Create(int width, int height, TextureFormat format, bool mipmaps) {
  if (width <= 0 || height <= 0) {
    Log::Warning("Texture::Create: size " + std::to_string(width) + "x" + std::to_string(height) + " is not valid");
    return nullptr;
  }
  return std::make_shared<Texture>(Private{}, width, height, format, mipmaps);
}

std::shared_ptr<Texture> Texture::FromImage(const ImageData& image, std::string name) {
  // The exact size match keeps the row copies below inside both buffers.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
    Log::Debug("Texture::FromImage: empty or inconsistent image " + name);
    return nullptr;
  }
  auto t = std::make_shared<Texture>(Private{}, image.width, image.height, TextureFormat::RGBA8, false);
  t->name_ = std::move(name);
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  for (int y = 0; y < image.height; ++y)  // image rows run top to bottom, ours bottom to top
    std::memcpy(t->pixels_.data() + static_cast<std::size_t>(image.height - 1 - y) * row,
                image.rgba.data() + static_cast<std::size_t>(y) * row, row);
  return t;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, std::string* error) {
  std::optional<ImageData> image = LoadImageFile(path, error);  // logs its reason at debug level
  if (!image) return nullptr;
  return FromImage(*image, path);
}

int Texture::Channels() const {
  switch (format_) {
    case TextureFormat::RGBA8:
      return 4;
    case TextureFormat::RGB8:
      return 3;
    case TextureFormat::A8:
      return 1;
  }
  return 4;
}

// Guards the pixel accessors. The error is logged once per texture, naming the first refused call,
// so a per-frame caller does not flood the log.
bool Texture::CheckReadable(const char* what) const {
  if (readable_) return true;
  if (!warnedUnreadable_) {
    warnedUnreadable_ = true;
    Log::Error(std::string("Texture \"") + name_ + "\" is not readable (" + what + ")");
  }
  return false;
}

// i is a pixel index, not a byte offset, and must be in range. Channels the format lacks are
// dropped: RGB8 loses alpha, A8 keeps alpha alone.
void Texture::StoreColor(std::size_t i, Color c) {
  std::uint8_t* p = pixels_.data() + i * Channels();
  switch (format_) {
    case TextureFormat::RGBA8:
      p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
      break;
    case TextureFormat::RGB8:
      p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b);
      break;
    case TextureFormat::A8:
      p[0] = ToByte(c.a);
      break;
  }
}

// Fills in what the format does not store: RGB8 reads as opaque, A8 as white with the stored
// alpha.
Color Texture::LoadColor(std::size_t i) const {
  const std::uint8_t* p = pixels_.data() + i * Channels();
  switch (format_) {
    case TextureFormat::RGBA8:
      return {ToUnit(p[0]), ToUnit(p[1]), ToUnit(p[2]), ToUnit(p[3])};
    case TextureFormat::RGB8:
      return {ToUnit(p[0]), ToUnit(p[1]), ToUnit(p[2]), 1.0f};
    case TextureFormat::A8:
      return {1.0f, 1.0f, 1.0f, ToUnit(p[0])};
  }
  return {};
}

// Coordinates outside the picture read the nearest edge pixel, whereas SetPixel ignores them.
Color Texture::GetPixel(int x, int y) const {
  if (!CheckReadable("GetPixel")) return {0, 0, 0, 0};
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return LoadColor(static_cast<std::size_t>(y) * width_ + x);
}

void Texture::SetPixel(int x, int y, Color c) {
  if (!CheckReadable("SetPixel")) return;
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Does not raise the version: a texture already uploaded keeps its old picture on screen until
  // Apply.
  StoreColor(static_cast<std::size_t>(y) * width_ + x, c);
}

// All or nothing: a wrong count changes no pixel. Colours run left to right from the bottom row.
bool Texture::SetPixels(std::span<const Color> pixels) {
  if (!CheckReadable("SetPixels")) return false;
  const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  if (pixels.size() != count) {
    Log::Warning("Texture \"" + name_ + "\": SetPixels got " + std::to_string(pixels.size()) + " colours for " +
                 std::to_string(count) + " pixels");
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) StoreColor(i, pixels[i]);
  return true;
}

std::vector<Color> Texture::GetPixels() const {
  if (!CheckReadable("GetPixels")) return {};
  const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  std::vector<Color> out(count);
  for (std::size_t i = 0; i < count; ++i) out[i] = LoadColor(i);
  return out;
}

Color Texture::SampleBilinear(float u, float v) const {
  if (!CheckReadable("SampleBilinear")) return {0, 0, 0, 0};
  // Pixel centres lie at half positions, hence the shift. With width 4, u 0.5 gives x 1.5, an
  // equal mix of columns 1 and 2; u 0 gives -0.5, where both columns clamp to 0 and the edge
  // colour comes out unmixed.
  const float x = ClampCoordinate(u * width_ - 0.5f, width_);
  const float y = ClampCoordinate(v * height_ - 0.5f, height_);
  const float fx0 = std::floor(x), fy0 = std::floor(y);
  const float tx = x - fx0, ty = y - fy0;
  const int x0 = std::clamp(static_cast<int>(fx0), 0, width_ - 1);
  const int x1 = std::clamp(static_cast<int>(fx0) + 1, 0, width_ - 1);
  const int y0 = std::clamp(static_cast<int>(fy0), 0, height_ - 1);
  const int y1 = std::clamp(static_cast<int>(fy0) + 1, 0, height_ - 1);
  auto at = [&](int px, int py) { return LoadColor(static_cast<std::size_t>(py) * width_ + px); };
  const Color bottom = Lerp(at(x0, y0), at(x1, y0), tx);
  const Color top = Lerp(at(x0, y1), at(x1, y1), tx);
  return Lerp(bottom, top, ty);
}

// The memory copy is not freed here, because Bind still has to upload it.
void Texture::Apply(bool makeNoLongerReadable) {
  ++version_;
  if (makeNoLongerReadable) readable_ = false;
}

// Skips the readable check on purpose of use: Bind calls it after Apply has made the texture
// unreadable. Once the pixels are freed the image is empty.
ImageData Texture::ToImage() const {
  ImageData image;
  if (pixels_.empty()) return image;
  image.width = width_;
  image.height = height_;
  image.rgba.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
  for (int y = 0; y < height_; ++y) {
    std::uint8_t* dst = image.rgba.data() + static_cast<std::size_t>(height_ - 1 - y) * width_ * 4;
    for (int x = 0; x < width_; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
      const Color c = LoadColor(i);
      if (format_ == TextureFormat::RGBA8) {
        std::memcpy(dst + x * 4, pixels_.data() + i * 4, 4);
      } else {
        dst[x * 4 + 0] = ToByte(c.r), dst[x * 4 + 1] = ToByte(c.g), dst[x * 4 + 2] = ToByte(c.b);
        dst[x * 4 + 3] = ToByte(c.a);
      }
    }
  }
  return image;
}

// Returns the backend's id for this texture, creating or updating the upload first if needed; 0
// means there is nothing to draw with. The order matters: a changed backend or filter clears the
// id, which then leads into the creation branch.
TextureId Texture::Bind(const std::shared_ptr<VideoLink>& link) {
  if (!link || !link->video) return 0;
  IVideo& video = *link->video;
  if (link_.lock() != link) {
    Unbind();  // uploaded to another backend (an earlier engine's), or never
    link_ = link;
  }
  if (id_ != 0 && uploadedSmooth_ != smooth_) {
    video.DestroyTexture(id_);  // the filter is fixed at creation
    id_ = 0;
  }
  if (id_ == 0) {
    if (pixels_.empty()) return 0;  // made unreadable and its upload is gone: draws as white
    id_ = video.CreateTexture(ToImage(), smooth_);
    // The renderer compares upload counts to detect an unchanged frame, so new contents under the
    // same id must be counted too.
    ++link->uploads;
    uploadedVersion_ = version_;
    uploadedSmooth_ = smooth_;
  } else if (uploadedVersion_ != version_ && !pixels_.empty()) {
    video.UpdateTexture(id_, ToImage());
    ++link->uploads;
    uploadedVersion_ = version_;
  }
  // Requires a nonzero id, so if creation gave 0 the pixels remain for another attempt at the next
  // Bind.
  if (!readable_ && id_ != 0 && !pixels_.empty()) {
    pixels_.clear();
    // clear alone keeps the vector's capacity, so the memory would stay allocated.
    pixels_.shrink_to_fit();
  }
  return id_;
}

void Texture::Unbind() {
  // The link is held weakly: if it has expired or its video is gone, there is no backend to tell
  // and only the local state is reset.
  if (auto link = link_.lock(); link && link->video && id_ != 0) link->video->DestroyTexture(id_);
  link_.reset();
  id_ = 0;
  uploadedVersion_ = 0;
}

}  // namespace plat
