#pragma once
// A tiny software rasteriser for generated sprites. Coordinates are pixels, origin at the top-left corner of
// the image, y down; pixel (x, y) covers [x, x+1) x [y, y+1). Shapes are anti-aliased and composited "over".
#include <cstdint>
#include <span>
#include <vector>

namespace artgen {

struct Rgba {
  float r = 1, g = 1, b = 1, a = 1;  // straight (not premultiplied), 0..1
  static constexpr Rgba Bytes(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
};

struct Point {
  float x = 0, y = 0;
};

class Canvas {
 public:
  Canvas(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  void Blend(int x, int y, Rgba color, float coverage);
  void Fill(Rgba color);
  // Non-zero winding, 4x4 samples per pixel; the outline may be concave or touch itself.
  void FillPolygon(std::span<const Point> outline, Rgba color);
  void FillDisc(Point center, float radius, Rgba color);
  // A ring of the given middle radius and thickness. A gap (radians, centred on gapCenter; 0 is +x, angles
  // grow towards +y) leaves an arc with round ends.
  void FillRing(Point center, float radius, float thickness, Rgba color, float gapCenter = 0, float gapWidth = 0);
  void FillRoundedRect(Point min, Point max, float cornerRadius, Rgba color);
  // An 8-bit coverage mask (rows top to bottom) painted in one colour with its top-left corner at (x, y).
  void BlitMask(std::span<const std::uint8_t> alpha, int maskWidth, int maskHeight, int x, int y, Rgba color);

  // RGBA8, straight alpha. Transparent pixels take the colour of their visible neighbours so that filtered
  // sampling at shape edges does not pull in black.
  std::vector<std::uint8_t> ToRgba8() const;

 private:
  template <class Sdf>
  void FillSdf(Rgba color, Sdf distance);

  int width_, height_;
  std::vector<float> premultiplied_;  // width * height * 4
};

}  // namespace artgen
