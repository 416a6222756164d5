#pragma once
// Shows rectangles of a window's back buffer without swapping it (GLX_MESA_copy_sub_buffer). A
// frame that changed in a few places is shown by copying those places, not the whole window: with
// a software driver the swap is a copy of every pixel of the window.
#include <memory>

struct SDL_Window;

namespace plat {

class GlxRectPresent {
 public:
  // None unless the window's current GL context is a GLX one whose display offers the copy.
  static std::unique_ptr<GlxRectPresent> For(SDL_Window* window);

  // Reads the window's size again: call when it may have changed (SDL's idea of the size can run
  // ahead of the window's, as when there is no window manager to make it fullscreen).
  void Follow();
  // Copies a rectangle of the back buffer to the window: pixels, origin bottom-left as in GL. The
  // part outside the window is left out (the driver refuses a copy from beyond its back buffer).
  void Copy(int x, int y, int width, int height) const;

 private:
  GlxRectPresent(void* display, unsigned long drawable) : display_(display), drawable_(drawable) { Follow(); }

  void* display_;  // the X display and window, kept opaque so that no X11 header leaks out
  unsigned long drawable_;
  int width_ = 0, height_ = 0;  // of the window when last followed
};

}  // namespace plat
