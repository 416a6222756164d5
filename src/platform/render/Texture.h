#pragma once
// A picture in memory that sprites cut rectangles from. Pixels are addressed with (0, 0) at the
// bottom-left, y up, like world space; the copy sent to the video backend is flipped to its
// top-to-bottom rows. Uploading is lazy: the renderer uploads a texture the first time it is drawn
// and again after each Apply().
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Video.h"

namespace plat {

enum class TextureFormat { RGBA8, RGB8, A8 };

// The video backend as textures see it. The renderer that owns the backend clears `video` when it
// goes, so a texture that outlives it forgets its id instead of calling a dead backend.
struct VideoLink {
  IVideo* video = nullptr;
  // Counts texture uploads through this link: an upload under an unchanged id changes the picture
  // too, which the renderer must see when it decides whether a frame needs drawing.
  std::uint64_t uploads = 0;
};

class Texture {
  struct Private {};

 public:
  // A blank (transparent black) texture; nothing when a size is not positive.
  static std::shared_ptr<Texture> Create(int width, int height, TextureFormat format = TextureFormat::RGBA8,
                                         bool mipmaps = false);
  // Decoded pixels (RGBA, rows top to bottom); nothing when the image is empty or inconsistent.
  static std::shared_ptr<Texture> FromImage(const ImageData& image, std::string name = {});
  // A PNG or JPEG file, decoded to RGBA8. Nothing when it is missing or cannot be decoded (logged at
  // debug level: callers decide whether an absent picture is worth a warning; `error`, when given,
  // gets the reason as one line naming the file).
  static std::shared_ptr<Texture> Load(const std::string& path, std::string* error = nullptr);

  Texture(Private, int width, int height, TextureFormat format, bool mipmaps);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  bool mipmaps() const { return mipmaps_; }
  // False after Apply(true): the pixels then live only in the video backend.
  bool readable() const { return readable_; }
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  // Bilinear filtering when drawn (true) or nearest pixel (false). Takes effect at the next upload.
  bool smooth() const { return smooth_; }
  void SetSmooth(bool on) { smooth_ = on; }

  // Out-of-range coordinates clamp to the edge. RGB8 reads with alpha 1, A8 as white with its alpha.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  // width * height colours, rows bottom to top. False (and nothing changes) on a size mismatch.
  bool SetPixels(std::span<const Color> pixels);
  std::vector<Color> GetPixels() const;
  // u, v in 0..1 from the bottom-left corner; x = u*W - 0.5, y = v*H - 0.5, clamped to the edge.
  Color SampleBilinear(float u, float v) const;
  // Marks the pixels for upload. makeNoLongerReadable drops the memory copy after that upload.
  void Apply(bool makeNoLongerReadable = false);
  std::uint64_t version() const { return version_; }

  // RGBA8, rows top to bottom (as the video backend and picture files want them).
  ImageData ToImage() const;

  // The backend id for this texture, uploading or re-uploading first when needed (the renderer).
  TextureId Bind(const std::shared_ptr<VideoLink>& link);
  // Drops the backend copy (the next Bind uploads again).
  void Unbind();

 private:
  int Channels() const;
  bool CheckReadable(const char* what) const;
  void StoreColor(std::size_t pixelIndex, Color c);
  Color LoadColor(std::size_t pixelIndex) const;

  int width_ = 0, height_ = 0;
  TextureFormat format_ = TextureFormat::RGBA8;
  bool mipmaps_ = false;
  bool readable_ = true;
  bool smooth_ = true;
  std::string name_;
  std::vector<std::uint8_t> pixels_;  // rows bottom to top, Channels() bytes per pixel
  std::uint64_t version_ = 1;

  std::weak_ptr<VideoLink> link_;
  TextureId id_ = 0;
  std::uint64_t uploadedVersion_ = 0;
  bool uploadedSmooth_ = true;
  mutable bool warnedUnreadable_ = false;
};

}  // namespace plat
