#pragma once
// The drawable size in pixels. With a video backend it is what the backend reports (0 while the
// window is minimised); without one it is a size the headless run or a test sets.
namespace plat {

class Screen {
 public:
  static int Width();
  static int Height();
  // The size reported when the current engine has no video backend (default 540 x 960).
  static void SetHeadlessSize(int width, int height);
};

}  // namespace plat
