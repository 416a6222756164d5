#pragma once
// The desktop video backend: an SDL2 window with an OpenGL 3.3 core context (through libepoxy)
// and a sprite batch. A frame redraws only the parts of its target where its quads differ from
// the last frame's, and the target keeps the last presented frame for screenshots. With a software
// rasteriser whose driver copies rectangles of the back buffer to the window
// (GLX_MESA_copy_sub_buffer), the back buffer is the target and only the redrawn parts are copied;
// elsewhere frames are drawn into an offscreen target that is blitted and swapped whole.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/Video.h"

namespace plat {

class SdlVideo : public IVideo {
 public:
  SdlVideo();
  ~SdlVideo() override;
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  // False, with the reason logged, when there is no display or no GL 3.3 context.
  bool Init(const VideoConfig& config) override;
  TextureId CreateTexture(const ImageData& image, bool smooth = true) override;
  void UpdateTexture(TextureId id, const ImageData& image) override;
  void DestroyTexture(TextureId id) override;
  int DrawableWidth() const override;  // 0 while minimised
  int DrawableHeight() const override;
  void BeginFrame() override;
  void Draw(const DrawPass& pass) override;
  void EndFrame() override;
  // Call between frames: reads the frame the last EndFrame presented.
  bool SaveScreenshot(const std::string& path) override;
  void SetFullscreen(bool on) override;
  bool IsFullscreen() const override;
  // The refresh rate of the window's display mode; 60 when SDL does not know it, 0 without a window,
  // kHiddenRate while the window is minimised or hidden (nothing is drawn then).
  double RefreshRate() const override;
  static constexpr double kHiddenRate = 10;
  // Presents the kept frame again only when the window lost its picture (exposed); otherwise the
  // window still shows it and nothing is done.
  bool RepeatLastFrame() override;
  std::optional<WindowInfo> Window() const override;

  // What the last drawn frame cost the driver.
  struct FrameStats {
    int drawCalls = 0;
    std::size_t vertexBytes = 0;    // vertex data written to buffers
    std::size_t redrawnPixels = 0;  // only what changed since the last frame is drawn again
    int redrawnBoxes = 0;           // the rectangles those pixels make
  };
  FrameStats LastFrameStats() const;
  // The next frame is drawn in full, whatever it shares with the last one (benchmarks).
  void RedrawAll();

  std::string RendererName() const;  // GL_RENDERER; empty before Init
  // The last presented frame, rows top to bottom, opaque; none before the first frame.
  std::optional<ImageData> ReadLastFrame() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat
