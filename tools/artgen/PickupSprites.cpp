#include "PickupSprites.h"

#include <cmath>
#include <numbers>

namespace artgen {
namespace {

constexpr Rgba kWhite{1, 1, 1, 1};
constexpr float kPi = std::numbers::pi_v<float>;

// An egg standing upright: narrower at the top, a warm shell with a few speckles and a highlight.
std::vector<Point> EggOutline(Point centre, float width, float height) {
  std::vector<Point> out;
  constexpr int kSteps = 64;
  for (int i = 0; i < kSteps; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / kSteps;
    const float s = std::sin(a);                                     // > 0 is the lower half (y grows down the image)
    const float rx = width / 2 * (s > 0 ? 1.0f : 1.0f + 0.18f * s);  // the upper half tapers
    const float ry = height / 2 * (s > 0 ? 0.86f : 1.14f);
    out.push_back({centre.x + rx * std::cos(a), centre.y + ry * s + height * 0.07f});
  }
  return out;
}

Canvas Egg() {
  Canvas c(64, 64);
  c.FillPolygon(EggOutline({32, 31}, 42, 52), Rgba::Bytes(150, 118, 82));
  c.FillPolygon(EggOutline({32, 31}, 38, 48), Rgba::Bytes(246, 230, 200));
  const struct {
    Point at;
    float radius;
  } speckles[] = {{{24, 38}, 2.2f}, {{38, 28}, 1.8f}, {{34, 46}, 2.4f}, {{42, 40}, 1.5f}, {{27, 24}, 1.4f}};
  for (const auto& s : speckles) c.FillDisc(s.at, s.radius, Rgba::Bytes(196, 160, 118));
  c.FillPolygon(EggOutline({25, 22}, 8, 12), Rgba{1, 1, 1, 0.7f});
  return c;
}

// The fountain's gem: the room gem drawn larger, with a rim that reads on any background.
Canvas ExplosionGem() {
  Canvas c(96, 96);
  const std::vector<Point> rim{{48, 6}, {82, 36}, {48, 90}, {14, 36}};
  c.FillPolygon(rim, Rgba::Bytes(18, 70, 96));
  const std::vector<Point> body{{48, 12}, {76, 36}, {48, 83}, {20, 36}};
  c.FillPolygon(body, Rgba::Bytes(79, 214, 232));
  const std::vector<Point> crown{{48, 12}, {76, 36}, {48, 42}, {20, 36}};
  c.FillPolygon(crown, Rgba::Bytes(170, 240, 248));
  const std::vector<Point> shade{{48, 42}, {76, 36}, {48, 83}};
  c.FillPolygon(shade, Rgba::Bytes(44, 170, 200));
  c.FillDisc({36, 26}, 4, Rgba{1, 1, 1, 0.85f});
  return c;
}

// A thin ring, white so each ring takes its swatch; its edge is soft so it stays smooth stretched large.
Canvas StarRing() {
  Canvas c(256, 256);
  c.FillRing({128, 128}, 120, 10, Rgba{1, 1, 1, 0.35f});
  c.FillRing({128, 128}, 120, 5, kWhite);
  return c;
}

// A four-pointed spark for the pickup and celebration particles, white so the particles colour it.
Canvas Sparkle() {
  Canvas c(32, 32);
  const Point m{16, 16};
  std::vector<Point> star;
  for (int i = 0; i < 8; ++i) {
    const float a = kPi / 4 * static_cast<float>(i);
    const float r = i % 2 == 0 ? 15.0f : 3.5f;
    star.push_back({m.x + r * std::cos(a), m.y + r * std::sin(a)});
  }
  c.FillPolygon(star, kWhite);
  c.FillDisc(m, 4, kWhite);
  return c;
}

}  // namespace

void AppendPickupSprites(std::vector<SpriteSpec>& out) {
  out.push_back({"egg", 64, 0.5f, 0.5f, Egg});
  out.push_back({"explosion_gem", 96, 0.5f, 0.5f, ExplosionGem});
  out.push_back({"star_ring", 256, 0.5f, 0.5f, StarRing});
  out.push_back({"sparkle", 32, 0.5f, 0.5f, Sparkle});
}

}  // namespace artgen
