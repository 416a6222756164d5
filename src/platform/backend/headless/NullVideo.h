#pragma once
// The headless video backend: draws nothing, keeps the last presented frame's passes for tests to
// assert on, and holds textures in memory so uploads and updates can be checked too.
#include <map>
#include <string>
#include <vector>

#include "platform/render/Video.h"

namespace plat {

class NullVideo : public IVideo {
 public:
  bool Init(const VideoConfig& config) override;
  TextureId CreateTexture(const ImageData& image, bool smooth = true) override;
  void UpdateTexture(TextureId id, const ImageData& image) override;
  void DestroyTexture(TextureId id) override;
  int DrawableWidth() const override { return width_; }
  int DrawableHeight() const override { return height_; }
  void BeginFrame() override;
  void Draw(const DrawPass& pass) override;
  void EndFrame() override;
  bool SaveScreenshot(const std::string& path) override;
  void SetFullscreen(bool on) override { fullscreen_ = on; }
  bool IsFullscreen() const override { return fullscreen_; }

  // Tests: a window resize, or 0 x 0 for a minimised one.
  void SetDrawableSize(int width, int height);
  const std::vector<DrawPass>& LastFrame() const { return lastFrame_; }
  int FramesPresented() const { return framesPresented_; }
  // The texture's pixels as last uploaded; null for an unknown id.
  const ImageData* Texture(TextureId id) const;
  bool IsSmooth(TextureId id) const;
  std::size_t TextureCount() const { return textures_.size(); }

 private:
  struct Stored {
    ImageData image;
    bool smooth = true;
  };
  int width_ = 540, height_ = 960;
  bool fullscreen_ = false;
  bool inFrame_ = false;
  int framesPresented_ = 0;
  std::vector<DrawPass> current_;
  std::vector<DrawPass> lastFrame_;
  std::map<TextureId, Stored> textures_;
  TextureId nextId_ = 1;
};

}  // namespace plat
