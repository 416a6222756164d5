#include "ScreenIconSprites.h"

#include <cmath>
#include <numbers>

namespace artgen {
namespace {

constexpr Rgba kWhite{1, 1, 1, 1};
constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSize = 96;
constexpr Point kCenter{kSize / 2.0f, kSize / 2.0f};

// Angles as the canvas has them: 0 is +x and they grow towards +y, which is down the image.
Point Polar(Point c, float radius, float angle) {
  return {c.x + radius * std::cos(angle), c.y + radius * std::sin(angle)};
}

Canvas Pause() {
  Canvas c(kSize, kSize);
  c.FillRoundedRect({22, 16}, {40, 80}, 5, kWhite);
  c.FillRoundedRect({56, 16}, {74, 80}, 5, kWhite);
  return c;
}

// Pointing right, its weight centred in the square.
Canvas Play() {
  Canvas c(kSize, kSize);
  const std::vector<Point> triangle{{28, 14}, {80, 48}, {28, 82}};
  c.FillPolygon(triangle, kWhite);
  return c;
}

// A gear: a thick ring with eight square teeth.
Canvas Settings() {
  Canvas c(kSize, kSize);
  c.FillRing(kCenter, 24, 18, kWhite);
  constexpr int kTeeth = 8;
  for (int i = 0; i < kTeeth; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / kTeeth;
    const float half = 0.2f;  // half the tooth's angular width at its foot
    const std::vector<Point> tooth{Polar(kCenter, 28, a - half), Polar(kCenter, 44, a - half * 0.7f),
                                   Polar(kCenter, 44, a + half * 0.7f), Polar(kCenter, 28, a + half)};
    c.FillPolygon(tooth, kWhite);
  }
  return c;
}

Canvas Star() {
  Canvas c(kSize, kSize);
  std::vector<Point> star;
  for (int i = 0; i < 10; ++i) {
    const float a = -kPi / 2 + kPi * static_cast<float>(i) / 5;
    star.push_back(Polar({48, 51}, i % 2 == 0 ? 44.0f : 18.0f, a));
  }
  c.FillPolygon(star, kWhite);
  return c;
}

// A circle turning anticlockwise with an arrowhead at its open end.
Canvas Restart() {
  Canvas c(kSize, kSize);
  constexpr float kRadius = 30, kThickness = 12;
  // The gap is at the top right; the arrow sits on its end at the top.
  const float gapCenter = -kPi / 4, gapWidth = kPi / 3;
  c.FillRing(kCenter, kRadius, kThickness, kWhite, gapCenter, gapWidth);
  const float end = gapCenter - gapWidth / 2;  // the ring's end at the top, where it turns towards the gap
  const Point tip = Polar(kCenter, kRadius, end + 0.6f);
  const Point outer = Polar(kCenter, kRadius + 16, end - 0.05f);
  const Point inner = Polar(kCenter, kRadius - 16, end - 0.05f);
  const std::vector<Point> head{outer, tip, inner};
  c.FillPolygon(head, kWhite);
  return c;
}

}  // namespace

void AppendScreenIconSprites(std::vector<SpriteSpec>& out) {
  out.push_back({"icon_pause", 100, 0.5f, 0.5f, Pause});
  out.push_back({"icon_play", 100, 0.5f, 0.5f, Play});
  out.push_back({"icon_settings", 100, 0.5f, 0.5f, Settings});
  out.push_back({"icon_star", 100, 0.5f, 0.5f, Star});
  out.push_back({"icon_restart", 100, 0.5f, 0.5f, Restart});
}

}  // namespace artgen
