#include "ModSprites.h"

#include <cmath>
#include <numbers>

namespace artgen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kInk = Rgba::Bytes(32, 28, 44);
constexpr Point kMid{32, 32};

// A round badge: a dark rim, the power-up's colour and a light top edge; the glyph goes on top.
Canvas Badge(Rgba color, Rgba light) {
  Canvas c(64, 64);
  c.FillDisc(kMid, 30, kInk);
  c.FillDisc(kMid, 26, color);
  c.FillRing(kMid, 22, 2, light);
  return c;
}

std::vector<Point> Star(Point m, int points, float outer, float inner, float turn) {
  std::vector<Point> star;
  for (int i = 0; i < points * 2; ++i) {
    const float a = turn + kPi / static_cast<float>(points) * static_cast<float>(i);
    const float r = i % 2 == 0 ? outer : inner;
    star.push_back({m.x + r * std::cos(a), m.y + r * std::sin(a)});
  }
  return star;
}

// Breaks walls: a burst with a crack through it.
Canvas Crush() {
  Canvas c = Badge(Rgba::Bytes(236, 122, 44), Rgba::Bytes(255, 190, 120));
  c.FillPolygon(Star(kMid, 6, 18, 8, 0), kWhite);
  const std::vector<Point> crack{{30, 14}, {36, 26}, {28, 32}, {36, 50}, {31, 50}, {24, 33}, {31, 27}, {26, 14}};
  c.FillPolygon(crack, kInk);
  return c;
}

// Grows slower: a link with a minus.
Canvas DontGrow() {
  Canvas c = Badge(Rgba::Bytes(74, 176, 96), Rgba::Bytes(160, 230, 170));
  c.FillRing(kMid, 13, 5, kWhite);
  c.FillRoundedRect({22, 29}, {42, 35}, 3, kWhite);
  return c;
}

// Faster: a lightning bolt.
Canvas Speed() {
  Canvas c = Badge(Rgba::Bytes(240, 196, 40), Rgba::Bytes(255, 236, 150));
  const std::vector<Point> bolt{{36, 10}, {20, 36}, {31, 36}, {26, 54}, {44, 26}, {33, 26}};
  c.FillPolygon(bolt, kWhite);
  return c;
}

// Fewer curses: a ring crossed out.
Canvas CurseChance() {
  Canvas c = Badge(Rgba::Bytes(128, 76, 196), Rgba::Bytes(196, 160, 240));
  c.FillRing(kMid, 14, 5, kWhite);
  const float d = 10;
  const std::vector<Point> bar{{kMid.x - d - 2, kMid.y + d - 2},
                               {kMid.x + d - 2, kMid.y - d - 2},
                               {kMid.x + d + 2, kMid.y - d + 2},
                               {kMid.x - d + 2, kMid.y + d + 2}};
  c.FillPolygon(bar, kWhite);
  return c;
}

// More doorways: an open door.
Canvas MoreDoors() {
  Canvas c = Badge(Rgba::Bytes(60, 140, 220), Rgba::Bytes(150, 200, 250));
  c.FillRoundedRect({20, 14}, {44, 50}, 3, kWhite);
  c.FillRoundedRect({25, 19}, {39, 50}, 2, kInk);
  const std::vector<Point> leaf{{25, 19}, {35, 23}, {35, 54}, {25, 50}};
  c.FillPolygon(leaf, kWhite);
  return c;
}

// A trail of splats.
Canvas Splat() {
  Canvas c = Badge(Rgba::Bytes(226, 90, 150), Rgba::Bytes(250, 170, 210));
  c.FillDisc({34, 34}, 10, kWhite);
  const struct {
    Point at;
    float radius;
  } drops[] = {{{20, 24}, 4}, {{46, 22}, 3}, {{48, 44}, 4}, {{22, 46}, 3}, {{34, 16}, 2.5f}};
  for (const auto& d : drops) c.FillDisc(d.at, d.radius, kWhite);
  return c;
}

// Pulls keys: a horseshoe magnet.
Canvas KeyMagnet() {
  Canvas c = Badge(Rgba::Bytes(214, 64, 64), Rgba::Bytes(250, 150, 150));
  c.FillRing({32, 30}, 12, 7, kWhite, kPi / 2, kPi * 0.9f);
  c.FillRoundedRect({16, 36}, {25, 44}, 1, kWhite);
  c.FillRoundedRect({39, 36}, {48, 44}, 1, kWhite);
  return c;
}

// A key of each new room for free: a key on a gold coin.
Canvas GoldKey() {
  Canvas c = Badge(Rgba::Bytes(232, 170, 40), Rgba::Bytes(255, 222, 130));
  c.FillRing({24, 32}, 8, 4, kWhite);
  c.FillRoundedRect({30, 30}, {50, 35}, 1, kWhite);
  c.FillRoundedRect({42, 35}, {46, 42}, 1, kWhite);
  c.FillRoundedRect({36, 35}, {40, 40}, 1, kWhite);
  return c;
}

// The emblem's shadow: a soft dark disc the toast sets behind the icon.
Canvas IconShadow() {
  Canvas c(64, 64);
  for (int i = 0; i < 6; ++i) c.FillDisc(kMid, 31 - static_cast<float>(i), Rgba{0, 0, 0, 0.12f});
  return c;
}

// The display's platform: a stone slab seen from above with a rim.
Canvas Platform() {
  Canvas c(96, 96);
  c.FillDisc({48, 50}, 44, Rgba::Bytes(70, 64, 84));
  c.FillDisc({48, 46}, 42, Rgba::Bytes(150, 142, 168));
  c.FillDisc({48, 46}, 34, Rgba::Bytes(178, 170, 196));
  c.FillRing({48, 46}, 38, 2, Rgba::Bytes(120, 112, 140));
  return c;
}

// The hole a platform sinks into, white so the display's swatch colours it.
Canvas Hole() {
  Canvas c(96, 96);
  c.FillDisc({48, 48}, 44, Rgba{1, 1, 1, 0.55f});
  c.FillDisc({48, 48}, 38, kWhite);
  return c;
}

}  // namespace

void AppendModSprites(std::vector<SpriteSpec>& out) {
  out.push_back({"mod_crush", 100, 0.5f, 0.5f, Crush});
  out.push_back({"mod_dont_grow", 100, 0.5f, 0.5f, DontGrow});
  out.push_back({"mod_speed", 100, 0.5f, 0.5f, Speed});
  out.push_back({"mod_curse_chance", 100, 0.5f, 0.5f, CurseChance});
  out.push_back({"mod_more_doors", 100, 0.5f, 0.5f, MoreDoors});
  out.push_back({"mod_splat", 100, 0.5f, 0.5f, Splat});
  out.push_back({"mod_key_magnet", 100, 0.5f, 0.5f, KeyMagnet});
  out.push_back({"mod_gold_key", 100, 0.5f, 0.5f, GoldKey});
  out.push_back({"mod_icon_shadow", 100, 0.5f, 0.5f, IconShadow});
  out.push_back({"mod_platform", 96, 0.5f, 0.5f, Platform});
  out.push_back({"mod_hole", 96, 0.5f, 0.5f, Hole});
}

}  // namespace artgen
