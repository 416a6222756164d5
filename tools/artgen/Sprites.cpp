#include "Sprites.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Text.h"

namespace artgen {
namespace {

constexpr Rgba kWhite{1, 1, 1, 1};
constexpr float kPi = std::numbers::pi_v<float>;

// Stretched over any rectangle: plain quads, fades, masks.
Canvas White() {
  Canvas c(1, 1);
  c.Fill(kWhite);
  return c;
}

Canvas Circle() {
  Canvas c(64, 64);
  c.FillDisc({32, 32}, 31, kWhite);
  return c;
}

Canvas RoundedSquare() {
  Canvas c(64, 64);
  c.FillRoundedRect({1, 1}, {63, 63}, 12, kWhite);
  return c;
}

// A ring with a gap at the top; turned by the loading indicator.
Canvas Spinner() {
  Canvas c(64, 64);
  c.FillRing({32, 32}, 26, 8, kWhite, -kPi / 2, kPi / 2.5f);
  return c;
}

// The feather is laid out along its shaft: t runs from the nib (0) to the tip (1), s across it in pixels.
struct FeatherFrame {
  Point nib, tip;
  Point At(float t, float s) const {
    const float dx = tip.x - nib.x, dy = tip.y - nib.y;
    const float len = std::hypot(dx, dy);
    const float ux = dx / len, uy = dy / len;
    return {nib.x + ux * t * len - uy * s, nib.y + uy * t * len + ux * s};
  }
};

// One half of the vane: outer edge from base to tip with V cuts between barbs, then back along the shaft.
std::vector<Point> Vane(const FeatherFrame& f, float side, float maxWidth, std::vector<float> cuts) {
  constexpr float kBase = 0.2f, kShaftGap = 3.5f;
  constexpr int kSteps = 48;
  auto width = [&](float t) {
    const float u = std::clamp((t - kBase) / (1 - kBase), 0.0f, 1.0f);
    // sin(pi) rounds to a tiny negative float, which pow would turn into NaN.
    return maxWidth * std::pow(std::max(0.0f, std::sin(kPi * std::pow(u, 0.7f))), 0.8f);
  };
  std::vector<Point> outline;
  std::size_t nextCut = 0;
  for (int i = 0; i <= kSteps; ++i) {
    const float t = kBase + (1 - kBase) * static_cast<float>(i) / kSteps;
    if (nextCut < cuts.size() && t >= cuts[nextCut]) {
      // The cut slants back towards the nib, the way barbs part on a real feather.
      const float tc = cuts[nextCut++];
      outline.push_back(f.At(tc, side * width(tc)));
      outline.push_back(f.At(tc - 0.07f, side * (kShaftGap + 0.45f * width(tc - 0.07f))));
      outline.push_back(f.At(tc + 0.03f, side * width(tc + 0.03f)));
    }
    outline.push_back(f.At(t, side * width(t)));
  }
  for (int i = kSteps; i >= 0; --i) {
    const float t = kBase + (1 - kBase) * static_cast<float>(i) / kSteps;
    outline.push_back(f.At(t, side * kShaftGap * (1 - t)));
  }
  return outline;
}

Canvas StudioLogo() {
  Canvas c(512, 512);
  const Rgba orange = Rgba::Bytes(244, 137, 36);
  const Rgba lightOrange = Rgba::Bytes(250, 176, 72);
  const FeatherFrame f{{176, 384}, {372, 28}};

  c.FillPolygon(Vane(f, 1, 92, {0.42f, 0.66f}), orange);
  c.FillPolygon(Vane(f, -1, 58, {0.55f}), lightOrange);
  // The bare quill below the vane, ending in a nib.
  const std::vector<Point> quill{f.At(0, 0), f.At(0.05f, 4.5f), f.At(0.23f, 5.5f), f.At(0.23f, -5.5f),
                                 f.At(0.05f, -4.5f)};
  c.FillPolygon(quill, orange);

  const AlphaMask name = RenderText(FindFontFile("DejaVu Sans", true), 76, "Quillfen");
  const int inkWidth = name.inkRight - name.inkLeft;
  const int x = (c.width() - inkWidth) / 2 - name.inkLeft;
  const int y = 412 - name.inkTop;
  c.BlitMask(name.alpha, name.width, name.height, x, y, kWhite);
  return c;
}

// The snake's head seen from above, facing up: a rounded green body with two eyes near the front.
Canvas SnakeHead() {
  Canvas c(64, 64);
  const Rgba green = Rgba::Bytes(92, 196, 96);
  const Rgba darkGreen = Rgba::Bytes(54, 140, 64);
  c.FillRoundedRect({6, 6}, {58, 60}, 22, darkGreen);
  c.FillRoundedRect({8, 6}, {56, 57}, 20, green);
  for (float x : {22.0f, 42.0f}) {
    c.FillDisc({x, 20}, 7, kWhite);
    c.FillDisc({x, 18}, 3.5f, Rgba::Bytes(24, 24, 32));
  }
  return c;
}

// A soft dark blot under the head.
Canvas Shadow() {
  Canvas c(64, 64);
  for (int i = 0; i < 6; ++i) c.FillDisc({32, 32}, 30.0f - 3.0f * i, Rgba{0, 0, 0, 0.07f});
  return c;
}

// One cell of floor: a slightly inset tile, tinted by the room.
Canvas FloorTile() {
  Canvas c(64, 64);
  c.FillRoundedRect({2, 2}, {62, 62}, 8, kWhite);
  return c;
}

}  // namespace

const std::vector<SpriteSpec>& Catalogue() {
  static const std::vector<SpriteSpec> sprites{
      {"white", 1, 0.5f, 0.5f, White},
      {"circle", 64, 0.5f, 0.5f, Circle},
      {"rounded_square", 64, 0.5f, 0.5f, RoundedSquare},
      {"studio_logo", 100, 0.5f, 0.5f, StudioLogo},
      {"spinner", 64, 0.5f, 0.5f, Spinner},
      {"snake_head", 64, 0.5f, 0.5f, SnakeHead},
      {"shadow", 64, 0.5f, 0.5f, Shadow},
      {"floor_tile", 64, 0.5f, 0.5f, FloorTile},
  };
  return sprites;
}

}  // namespace artgen
