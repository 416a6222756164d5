/*
 * Copies parts of the back buffer to an X11 window through GLX. For checks that the current
 * context can do this, the constructor reads the window's size through Follow, and Copy clips
 * against that stored size.
 */
#include "platform/backend/desktop/GlxRectPresent.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <epoxy/gl.h>

#include <algorithm>

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__ANDROID__)
#include <epoxy/glx.h>
#define DOORSNAKE_HAS_GLX 1
#endif

namespace plat {

std::unique_ptr<GlxRectPresent> GlxRectPresent::For(SDL_Window* window) {
#ifdef DOORSNAKE_HAS_GLX
  // SDL makes GLX contexts on X11 unless told to use EGL there; only then is GLX loaded at all.
  if (!window || !epoxy_is_desktop_gl() || SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE)) return nullptr;
  SDL_SysWMinfo info;
  // SDL fills the info only if the caller has stated the version it was built with.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  Display* display = info.info.x11.display;
  if (!glXGetCurrentContext() || glXGetCurrentDrawable() != info.info.x11.window) return nullptr;
  if (!epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer")) return nullptr;
  return std::unique_ptr<GlxRectPresent>(new GlxRectPresent(display, info.info.x11.window));
#else
  (void)window;
  return nullptr;
#endif
}

void GlxRectPresent::Follow() {
#ifdef DOORSNAKE_HAS_GLX
  unsigned int w = 0, h = 0;
  glXQueryDrawable(static_cast<Display*>(display_), drawable_, GLX_WIDTH, &w);
  glXQueryDrawable(static_cast<Display*>(display_), drawable_, GLX_HEIGHT, &h);
  width_ = static_cast<int>(w);
  height_ = static_cast<int>(h);
#endif
}

void GlxRectPresent::Copy(int x, int y, int width, int height) const {
  // The far edges are taken before x and y are clamped: x -10 with width 50 ends at 40, so 40
  // columns are copied from 0, not 50.
  const int x1 = std::min(x + width, width_), y1 = std::min(y + height, height_);
  x = std::max(x, 0), y = std::max(y, 0);
  if (x1 <= x || y1 <= y) return;
#ifdef DOORSNAKE_HAS_GLX
  glXCopySubBufferMESA(static_cast<Display*>(display_), drawable_, x, y, x1 - x, y1 - y);
#endif
}

}  // namespace plat
