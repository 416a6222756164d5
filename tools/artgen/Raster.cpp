/*
 * Turns shapes into per-pixel coverage and composites them onto a float buffer whose colours are
 * premultiplied by alpha. The fills all end in Blend, the one place that writes pixels, so
 * clipping to the canvas lives there. Polygons get their coverage by counting samples, round
 * shapes from a signed distance, and masks from their bytes. Paint order matters, since a later
 * shape lands on top of earlier ones. ToRgba8 divides the alpha back out and leaves the buffer
 * unchanged.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artgen {

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), premultiplied_(static_cast<std::size_t>(width) * height * 4, 0.0f) {}

// Half coverage of opaque white on an empty pixel stores 0.5 in all four channels, and a second
// pass gives 0.5 + 0.5 * 0.5 = 0.75, so stacked soft shapes build up towards opaque.
void Canvas::Blend(int x, int y, Rgba color, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
  const float a = color.a * std::min(coverage, 1.0f);
  float* p = &premultiplied_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  p[0] = color.r * a + p[0] * (1 - a);
  p[1] = color.g * a + p[1] * (1 - a);
  p[2] = color.b * a + p[2] * (1 - a);
  p[3] = a + p[3] * (1 - a);
}

void Canvas::Fill(Rgba color) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) Blend(x, y, color, 1);
}

void Canvas::FillPolygon(std::span<const Point> outline, Rgba color) {
  constexpr int kSamples = 4;
  const std::size_t n = outline.size();
  if (n < 3) return;
  std::vector<int> hits(static_cast<std::size_t>(width_));
  std::vector<std::pair<float, int>> crossings;
  for (int y = 0; y < height_; ++y) {
    std::fill(hits.begin(), hits.end(), 0);
    for (int sub = 0; sub < kSamples; ++sub) {
      const float sy = static_cast<float>(y) + (static_cast<float>(sub) + 0.5f) / kSamples;
      crossings.clear();
      for (std::size_t i = 0; i < n; ++i) {
        const Point a = outline[i], b = outline[(i + 1) % n];
        // Horizontal edges are skipped here as well, so the division below never meets b.y == a.y.
        if ((a.y <= sy) == (b.y <= sy)) continue;  // half-open rule: a vertex on the line counts once
        crossings.emplace_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y), a.y < b.y ? 1 : -1);
      }
      std::sort(crossings.begin(), crossings.end());
      int winding = 0;
      for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
        winding += crossings[i].second;
        if (winding == 0) continue;
        // Samples sit at (k + 0.5) / kSamples; count those in [x0, x1).
        const int k0 = std::max(0, static_cast<int>(std::ceil(crossings[i].first * kSamples - 0.5f)));
        const int k1 =
            std::min(width_ * kSamples, static_cast<int>(std::ceil(crossings[i + 1].first * kSamples - 0.5f)));
        // Crossings at 1.3 and 2.6 give k from 5 to 9: three samples in pixel 1 and two in pixel
        // 2. The clamps above keep the index inside hits.
        for (int k = k0; k < k1; ++k) ++hits[static_cast<std::size_t>(k / kSamples)];
      }
    }
    // Blending waits for all four sub-rows, so a translucent colour is applied once per pixel; 16
    // hits mean full coverage.
    for (int x = 0; x < width_; ++x) {
      if (hits[static_cast<std::size_t>(x)])
        Blend(x, y, color, hits[static_cast<std::size_t>(x)] / float(kSamples * kSamples));
    }
  }
}

// Coverage from a signed distance (negative inside) at the pixel centre: a one-pixel ramp across the edge.
template <class Sdf>
void Canvas::FillSdf(Rgba color, Sdf distance) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const float d = distance(Point{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
      Blend(x, y, color, std::clamp(0.5f - d, 0.0f, 1.0f));
    }
  }
}

void Canvas::FillDisc(Point c, float radius, Rgba color) {
  FillSdf(color, [&](Point p) { return std::hypot(p.x - c.x, p.y - c.y) - radius; });
}

void Canvas::FillRing(Point c, float radius, float thickness, Rgba color, float gapCenter, float gapWidth) {
  const float half = thickness / 2;
  const float a0 = gapCenter - gapWidth / 2, a1 = gapCenter + gapWidth / 2;
  const Point cap0{c.x + radius * std::cos(a0), c.y + radius * std::sin(a0)};
  const Point cap1{c.x + radius * std::cos(a1), c.y + radius * std::sin(a1)};
  FillSdf(color, [&](Point p) {
    const float dx = p.x - c.x, dy = p.y - c.y;
    float off = std::atan2(dy, dx) - gapCenter;  // angle from the gap's centre, wrapped to [-pi, pi]
    // Without the wrap, a gap centred on -pi/2 would see the point at angle pi as 4.71 away
    // instead of -1.57.
    off = std::remainder(off, 2 * std::numbers::pi_v<float>);
    // With the default gapWidth of 0 this test always holds, which closes the ring.
    if (std::abs(off) >= gapWidth / 2) return std::abs(std::hypot(dx, dy) - radius) - half;
    // Inside the gap's wedge the nearest part of the arc is one of its round ends.
    return std::min(std::hypot(p.x - cap0.x, p.y - cap0.y), std::hypot(p.x - cap1.x, p.y - cap1.y)) - half;
  });
}

void Canvas::FillRoundedRect(Point min, Point max, float r, Rgba color) {
  const Point c{(min.x + max.x) / 2, (min.y + max.y) / 2};
  // Half extents of the box shrunk by r; subtracting r from the distance below grows it back with
  // round corners. For x from 5 to 59 and r = 10, hx is 17, and the middle of the right edge gives
  // 27 - 17 - 10 = 0.
  const float hx = (max.x - min.x) / 2 - r, hy = (max.y - min.y) / 2 - r;
  FillSdf(color, [&](Point p) {
    const float qx = std::abs(p.x - c.x) - hx, qy = std::abs(p.y - c.y) - hy;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
  });
}

// The mask may overhang the canvas, as Blend drops outside pixels, but alpha must hold maskWidth *
// maskHeight bytes.
void Canvas::BlitMask(std::span<const std::uint8_t> alpha, int maskWidth, int maskHeight, int x, int y, Rgba color) {
  for (int my = 0; my < maskHeight; ++my)
    for (int mx = 0; mx < maskWidth; ++mx)
      Blend(x + mx, y + my, color, alpha[static_cast<std::size_t>(my) * maskWidth + mx] / 255.0f);
}

std::vector<std::uint8_t> Canvas::ToRgba8() const {
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  std::vector<std::uint8_t> out(premultiplied_.size());
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
      const float a = premultiplied_[i + 3];
      float rgb[3] = {1, 1, 1};
      // Tests the rounded byte, so alpha too faint to survive rounding also takes its neighbours'
      // colour, and the division never sees zero.
      if (byte(a) > 0) {
        for (int k = 0; k < 3; ++k) rgb[k] = premultiplied_[i + k] / a;
      } else {
        // Alpha-weighted mean of the neighbours; white where there are none.
        float sum[3] = {0, 0, 0}, weight = 0;
        for (int ny = std::max(0, y - 1); ny <= std::min(height_ - 1, y + 1); ++ny) {
          for (int nx = std::max(0, x - 1); nx <= std::min(width_ - 1, x + 1); ++nx) {
            const std::size_t j = (static_cast<std::size_t>(ny) * width_ + nx) * 4;
            // Premultiplied colours already carry their weight: opaque red and half-transparent
            // blue sum to (1, 0, 0.5) over 1.5, or about (0.67, 0, 0.33).
            for (int k = 0; k < 3; ++k) sum[k] += premultiplied_[j + k];
            weight += premultiplied_[j + 3];
          }
        }
        if (weight > 0) {
          for (int k = 0; k < 3; ++k) rgb[k] = sum[k] / weight;
        }
      }
      out[i] = byte(rgb[0]);
      out[i + 1] = byte(rgb[1]);
      out[i + 2] = byte(rgb[2]);
      out[i + 3] = byte(a);
    }
  }
  return out;
}

}  // namespace artgen
