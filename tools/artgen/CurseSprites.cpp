#include "CurseSprites.h"

#include <cmath>

namespace artgen {
namespace {

constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kInk = Rgba::Bytes(24, 16, 32);
constexpr Point kMid{32, 32};

// A curse's badge: a dark rim, a sickly purple face and a thin light ring; the glyph goes on top.
Canvas Badge() {
  Canvas c(64, 64);
  c.FillDisc(kMid, 30, kInk);
  c.FillDisc(kMid, 26, Rgba::Bytes(92, 40, 120));
  c.FillRing(kMid, 22, 2, Rgba::Bytes(170, 120, 200));
  return c;
}

// Controls the other way round: two arrows crossing.
Canvas Reverse() {
  Canvas c = Badge();
  const std::vector<Point> right{{16, 22}, {38, 22}, {38, 16}, {48, 26}, {38, 36}, {38, 30}, {16, 30}};
  const std::vector<Point> left{{48, 38}, {26, 38}, {26, 32}, {16, 42}, {26, 52}, {26, 46}, {48, 46}};
  c.FillPolygon(right, kWhite);
  c.FillPolygon(left, kWhite);
  return c;
}

// Another pace: two chevrons.
Canvas Speed() {
  Canvas c = Badge();
  for (const float x : {18.0f, 32.0f}) {
    const std::vector<Point> chevron{{x, 18}, {x + 8, 18}, {x + 16, 32}, {x + 8, 46}, {x, 46}, {x + 8, 32}};
    c.FillPolygon(chevron, kWhite);
  }
  return c;
}

// Hidden keys: a key shape with a dashed outline only.
Canvas HideKeys() {
  Canvas c = Badge();
  c.FillRing({24, 32}, 8, 4, kWhite, 0, 0.9f);
  for (int i = 0; i < 3; ++i) {
    const float x = 34 + static_cast<float>(i) * 6;
    c.FillRoundedRect({x, 30}, {x + 4, 34}, 1, kWhite);
  }
  return c;
}

// The room in the dark: a closed eye.
Canvas HideLevel() {
  Canvas c = Badge();
  c.FillRing({32, 22}, 16, 4, kWhite, -1.5708f, 2.4f);
  for (const float x : {20.0f, 31.0f, 42.0f}) c.FillRoundedRect({x, 36}, {x + 3, 44}, 1, kWhite);
  return c;
}

// The ground shakes: a zigzag crack.
Canvas Shake() {
  Canvas c = Badge();
  const std::vector<Point> zig{{12, 30}, {22, 20}, {32, 36}, {42, 20}, {52, 30},
                               {52, 36}, {42, 28}, {32, 44}, {22, 28}, {12, 36}};
  c.FillPolygon(zig, kWhite);
  return c;
}

// Waves over the picture: three rings.
Canvas Ripple() {
  Canvas c = Badge();
  c.FillDisc(kMid, 4, kWhite);
  c.FillRing(kMid, 11, 3, kWhite);
  c.FillRing(kMid, 18, 2, kWhite);
  return c;
}

// The haunted house: a roof and a lightning bolt.
Canvas Scary() {
  Canvas c = Badge();
  const std::vector<Point> roof{{14, 32}, {32, 14}, {50, 32}, {44, 32}, {44, 50}, {20, 50}, {20, 32}};
  c.FillPolygon(roof, kWhite);
  const std::vector<Point> bolt{{34, 20}, {26, 34}, {32, 34}, {28, 48}, {40, 30}, {34, 30}};
  c.FillPolygon(bolt, kInk);
  return c;
}

// Half of the screen tint: white, opaque at one edge and clear at the other (rows top to bottom).
Canvas Gradient(bool opaqueAtTop) {
  Canvas c(4, 64);
  for (int y = 0; y < c.height(); ++y) {
    const float fromTop = static_cast<float>(y) / static_cast<float>(c.height() - 1);
    const float a = opaqueAtTop ? 1 - fromTop : fromTop;
    for (int x = 0; x < c.width(); ++x) c.Blend(x, y, kWhite, a);
  }
  return c;
}

// A soft cloud of overlapping puffs, lighter at the top.
Canvas Cloud() {
  Canvas c(128, 64);
  const struct {
    Point at;
    float radius;
  } puffs[] = {{{30, 40}, 18}, {{56, 30}, 24}, {{86, 34}, 20}, {{104, 42}, 14}, {{64, 46}, 16}};
  for (const auto& p : puffs) c.FillDisc(p.at, p.radius, Rgba::Bytes(200, 196, 220, 150));
  for (const auto& p : puffs)
    c.FillDisc({p.at.x, p.at.y - p.radius * 0.35f}, p.radius * 0.6f, Rgba::Bytes(236, 232, 250, 90));
  return c;
}

Canvas Flash() {
  Canvas c(4, 4);
  c.Fill(kWhite);
  return c;
}

}  // namespace

void AppendCurseSprites(std::vector<SpriteSpec>& out) {
  out.push_back({"curse_reverse", 100, 0.5f, 0.5f, Reverse});
  out.push_back({"curse_speed", 100, 0.5f, 0.5f, Speed});
  out.push_back({"curse_hide_keys", 100, 0.5f, 0.5f, HideKeys});
  out.push_back({"curse_hide_level", 100, 0.5f, 0.5f, HideLevel});
  out.push_back({"curse_shake", 100, 0.5f, 0.5f, Shake});
  out.push_back({"curse_ripple", 100, 0.5f, 0.5f, Ripple});
  out.push_back({"curse_scary", 100, 0.5f, 0.5f, Scary});
  // One unit across and 16 high at 4 pixels a unit: the tint stretches them over the view.
  out.push_back({"tint_gradient_top", 4, 0.5f, 0.5f, [] { return Gradient(true); }});
  out.push_back({"tint_gradient_bottom", 4, 0.5f, 0.5f, [] { return Gradient(false); }});
  out.push_back({"curse_cloud", 32, 0.5f, 0.5f, Cloud});
  out.push_back({"curse_flash", 4, 0.5f, 0.5f, Flash});
}

}  // namespace artgen
