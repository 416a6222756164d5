#pragma once
// What the renderer hands to a video backend each frame: per camera, a cleared target and a sorted
// list of textured quads. The desktop backend draws them with GL 3.3; the headless one records them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace plat {

using TextureId = std::uint32_t;  // 0: none (the backend's 1x1 white texture is used)

struct ImageData {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4, rows top to bottom
};

struct DrawQuad {
  TextureId texture = 0;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // texture rectangle (v down, as in ImageData rows)
  Affine2 transform;                     // maps the unit quad [-0.5, 0.5]^2 to world units
  Color color;
};

struct DrawPass {
  Vec2 center;            // camera position in world units
  float halfHeight = 5;   // orthographic size
  float rotationDeg = 0;  // camera z rotation
  Color background{0, 0, 0, 1};
  bool clear = true;
  float viewport[4] = {0, 0, 1, 1};  // x, y, w, h in 0..1 of the drawable
  std::vector<DrawQuad> quads;       // in draw order
};

struct VideoConfig {
  std::string title = "Doorsnake";
  int width = 540, height = 960;  // portrait 9:16
  // Shrink the size (keeping its shape) and place it so the window fits the display's usable area;
  // off, the window has exactly the size asked for.
  bool fitToDisplay = false;
  bool resizable = true;
  bool vsync = true;
};

// A rectangle of the desktop in window coordinates (SDL's screen units, not drawable pixels).
struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// The window as the player sees it.
struct WindowInfo {
  int width = 0, height = 0;  // window coordinates
  ScreenRect usableBounds;    // of its display: the desktop without panels and docks
  bool focused = false, minimized = false, maximized = false;
};

class IVideo {
 public:
  virtual ~IVideo() = default;
  virtual bool Init(const VideoConfig& config) = 0;
  virtual TextureId CreateTexture(const ImageData& image, bool smooth = true) = 0;
  virtual void UpdateTexture(TextureId id, const ImageData& image) = 0;
  virtual void DestroyTexture(TextureId id) = 0;
  virtual int DrawableWidth() const = 0;
  virtual int DrawableHeight() const = 0;
  virtual void BeginFrame() = 0;
  virtual void Draw(const DrawPass& pass) = 0;
  virtual void EndFrame() = 0;  // present
  // Saves the last presented frame as PNG; false with a logged reason on failure.
  virtual bool SaveScreenshot(const std::string& path) = 0;
  virtual void SetFullscreen(bool on) = 0;
  virtual bool IsFullscreen() const = 0;
  // Frames per second the display shows; the loop never runs faster. 0: no display to wait for
  // (headless), so nothing is paced.
  virtual double RefreshRate() const { return 0; }
  // Shows the last presented frame again instead of drawing an identical one. False when it
  // cannot (nothing presented yet, the drawable changed size): the caller then draws the frame.
  virtual bool RepeatLastFrame() { return false; }
  // The window and its display; none without a window (headless).
  virtual std::optional<WindowInfo> Window() const { return std::nullopt; }
};

}  // namespace plat
