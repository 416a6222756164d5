/*
 * Answers size queries from the current engine's video backend when there is one, and otherwise
 * from a stored size that SetHeadlessSize changes.
 */
#include "platform/render/Screen.h"

#include <algorithm>

#include "platform/render/Video.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PerEngine.h"

namespace plat {
namespace {

struct HeadlessSize {
  int width = VideoConfig{}.width;
  int height = VideoConfig{}.height;
};
PerEngine<HeadlessSize> g_headless;

IVideo* CurrentVideo() { return Engine::HasCurrent() ? Engine::Current().video() : nullptr; }

}  // namespace

int Screen::Width() {
  // Clamped so that callers never see a negative size, whatever the backend reports.
  if (IVideo* v = CurrentVideo()) return std::max(0, v->DrawableWidth());
  return g_headless->width;
}

int Screen::Height() {
  if (IVideo* v = CurrentVideo()) return std::max(0, v->DrawableHeight());
  return g_headless->height;
}

void Screen::SetHeadlessSize(int width, int height) {
  g_headless->width = std::max(0, width);
  g_headless->height = std::max(0, height);
}

}  // namespace plat
