#include "HazardSprites.h"

#include <cmath>
#include <numbers>

namespace artgen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A plate let into the floor, drawn in light greys so that its swatch colour (off or pressed) tints it:
// a dark rim, the plate, and a brighter bevel along its top edge.
Canvas PressurePlate() {
  Canvas c(64, 64);
  c.FillRoundedRect({5, 5}, {59, 59}, 10, Rgba{0.35f, 0.35f, 0.35f, 1});
  c.FillRoundedRect({8, 8}, {56, 56}, 8, Rgba{0.85f, 0.85f, 0.85f, 1});
  c.FillRoundedRect({11, 10}, {53, 20}, 5, Rgba{1, 1, 1, 1});
  c.FillRoundedRect({14, 44}, {50, 52}, 4, Rgba{0.72f, 0.72f, 0.72f, 1});
  return c;
}

// One light of the floor counter's ring: a round lamp with a soft halo, white so its swatch colours it.
Canvas CounterLight() {
  Canvas c(32, 32);
  for (int i = 0; i < 4; ++i) c.FillDisc({16, 16}, 15.5f - 1.5f * static_cast<float>(i), Rgba{1, 1, 1, 0.18f});
  c.FillDisc({16, 16}, 8.5f, Rgba{0.75f, 0.75f, 0.75f, 1});
  c.FillDisc({16, 16}, 7, Rgba{1, 1, 1, 1});
  return c;
}

// The dark red stone of the unstable wall.
constexpr Rgba kStoneDark = Rgba::Bytes(48, 20, 26);
constexpr Rgba kStone = Rgba::Bytes(104, 40, 46);
constexpr Rgba kStoneLight = Rgba::Bytes(138, 62, 64);

// An irregular stone: a polygon of `corners` points around `centre`, its radius varied by `seed`.
void FillStone(Canvas& c, Point centre, float radius, int corners, int seed, Rgba color) {
  std::vector<Point> outline;
  for (int i = 0; i < corners; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(corners) + 0.4f * static_cast<float>(seed);
    const float r = radius * (0.75f + 0.25f * static_cast<float>((i * 5 + seed * 3) % 4) / 3.0f);
    outline.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
  }
  c.FillPolygon(outline, color);
}

// What is left of an unstable wall: the floor of the cell with the broken stones of the wall on it.
Canvas Rubble() {
  Canvas c(64, 64);
  c.Fill(Rgba::Bytes(215, 221, 232));
  const Rgba joint = Rgba::Bytes(190, 198, 214);
  c.FillRoundedRect({0, 62}, {64, 64}, 0, joint);
  c.FillRoundedRect({62, 0}, {64, 64}, 0, joint);
  const struct {
    Point at;
    float radius;
  } stones[] = {{{18, 20}, 8}, {{42, 16}, 6}, {{30, 38}, 10}, {{50, 44}, 7}, {{14, 48}, 5}, {{44, 30}, 4}};
  int seed = 0;
  for (const auto& s : stones) {
    FillStone(c, {s.at.x + 1.5f, s.at.y + 2}, s.radius, 7, seed, Rgba{0, 0, 0, 0.18f});  // its shade on the floor
    FillStone(c, s.at, s.radius, 7, seed, kStoneDark);
    FillStone(c, {s.at.x - 0.5f, s.at.y - 0.8f}, s.radius - 1.8f, 7, seed, kStone);
    FillStone(c, {s.at.x - 1.2f, s.at.y - 1.8f}, (s.radius - 1.8f) * 0.45f, 5, seed, kStoneLight);
    ++seed;
  }
  return c;
}

// A chip of stone thrown out when an unstable wall breaks; white-grey so the particles tint it.
Canvas RubbleChip() {
  Canvas c(16, 16);
  FillStone(c, {8, 8}, 6.5f, 6, 1, Rgba{0.55f, 0.55f, 0.55f, 1});
  FillStone(c, {7.5f, 7.3f}, 4.8f, 6, 1, Rgba{1, 1, 1, 1});
  return c;
}

}  // namespace

void AppendHazardSprites(std::vector<SpriteSpec>& out) {
  out.push_back({"pressure_plate", 64, 0.5f, 0.5f, PressurePlate});
  out.push_back({"counter_light", 64, 0.5f, 0.5f, CounterLight});
  out.push_back({"rubble", 64, 0.5f, 0.5f, Rubble});
  out.push_back({"rubble_chip", 16, 0.5f, 0.5f, RubbleChip});
}

}  // namespace artgen
