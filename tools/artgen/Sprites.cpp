#include "Sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <string_view>

#include "CurseSprites.h"
#include "HazardSprites.h"
#include "ModSprites.h"
#include "PickupSprites.h"
#include "ScreenIconSprites.h"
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

// --- The snake's body, its splats and the running glow -----------------------------------------------
// Snake pieces are drawn facing up; the other directions are quarter turns of the same picture.

constexpr Rgba kSnakeGreen = Rgba::Bytes(92, 196, 96);
constexpr Rgba kSnakeDarkGreen = Rgba::Bytes(54, 140, 64);
constexpr Rgba kSnakeLightGreen = Rgba::Bytes(150, 226, 140);

// Turns a square picture clockwise by quarter turns (1: facing up becomes facing right).
Canvas Rotated(const Canvas& source, int quarterTurns) {
  const int n = source.width();
  const std::vector<std::uint8_t> px = source.ToRgba8();
  Canvas out(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * n + x) * 4;
      if (px[i + 3] == 0) continue;
      int tx = x, ty = y;
      for (int q = 0; q < ((quarterTurns % 4) + 4) % 4; ++q) {
        const int nx = n - 1 - ty;
        ty = tx;
        tx = nx;
      }
      out.Blend(tx, ty, Rgba::Bytes(px[i], px[i + 1], px[i + 2]), px[i + 3] / 255.0f);
    }
  return out;
}

// A body link seen from above, travelling up: a rounded segment a little narrower than the head,
// with a chevron on its back that points the way it goes.
Canvas TailLinkUp() {
  Canvas c(64, 64);
  c.FillRoundedRect({10, 8}, {54, 56}, 17, kSnakeDarkGreen);
  c.FillRoundedRect({12, 8}, {52, 53}, 15, kSnakeGreen);
  const std::vector<Point> chevron{{32, 17}, {44, 29}, {40, 33}, {32, 25}, {24, 33}, {20, 29}};
  c.FillPolygon(chevron, kSnakeLightGreen);
  return c;
}

void FillRect(Canvas& c, Point min, Point max, Rgba color) {
  const std::vector<Point> outline{{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
  c.FillPolygon(outline, color);
}

// The body between two links, running up: the links' width and edge colour over the whole height, so it
// joins them seamlessly when stretched to the gap.
Canvas TailJoint() {
  Canvas c(64, 64);
  FillRect(c, {10, 0}, {54, 64}, kSnakeDarkGreen);
  FillRect(c, {12, 0}, {52, 64}, kSnakeGreen);
  return c;
}

Canvas TailLink(int quarterTurns) { return Rotated(TailLinkUp(), quarterTurns); }
Canvas SnakeHeadTurned(int quarterTurns) { return Rotated(SnakeHead(), quarterTurns); }

// A wet blot left on the floor: a core with a few drops around it, placed by the variant.
Canvas Splat(int variant) {
  Canvas c(64, 64);
  const Rgba slime = Rgba::Bytes(70, 160, 80, 210);
  c.FillDisc({32, 32}, 15.0f + 2.0f * static_cast<float>(variant), slime);
  const int drops = 5 + variant;
  for (int i = 0; i < drops; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(drops) + 0.7f * static_cast<float>(variant);
    const float reach = 19.0f + static_cast<float>((i * 7 + variant * 3) % 9);
    const float size = 3.0f + static_cast<float>((i * 5 + variant) % 4);
    c.FillDisc({32 + reach * std::cos(a), 32 + reach * std::sin(a)}, size, slime);
    c.FillDisc({32 + 0.6f * reach * std::cos(a), 32 + 0.6f * reach * std::sin(a)}, size + 3, slime);
  }
  return c;
}

// The glow around a running head, facing right (rotation 0): bright at the head, trailing off to the
// left behind it.
Canvas SpeedGlow() {
  Canvas c(64, 64);
  for (int i = 0; i < 10; ++i) {
    const float t = static_cast<float>(i) / 9.0f;
    c.FillDisc({40 - 28 * t, 32}, 20.0f - 12.0f * t, Rgba{0.8f, 1.0f, 0.8f, 0.06f});
  }
  return c;
}

// One soft dot for particle trails.
Canvas ParticleDot() {
  Canvas c(16, 16);
  for (int i = 0; i < 4; ++i) c.FillDisc({8, 8}, 7.5f - 1.5f * static_cast<float>(i), Rgba{1, 1, 1, 0.3f});
  return c;
}

void AppendSnakeSprites(std::vector<SpriteSpec>& out) {
  const struct {
    const char* direction;
    int quarterTurns;
  } turns[] = {{"up", 0}, {"right", 1}, {"down", 2}, {"left", 3}};
  for (auto t : turns) {
    const int q = t.quarterTurns;
    out.push_back({std::string("tail_link_") + t.direction, 64, 0.5f, 0.5f, [q] { return TailLink(q); }});
    if (q != 0)
      out.push_back({std::string("snake_head_") + t.direction, 64, 0.5f, 0.5f, [q] { return SnakeHeadTurned(q); }});
  }
  out.push_back({"tail_joint", 64, 0.5f, 0.5f, TailJoint});
  for (int v = 0; v < 3; ++v)
    out.push_back({std::string("splat_") + static_cast<char>('a' + v), 64, 0.5f, 0.5f, [v] { return Splat(v); }});
  out.push_back({"speed_glow", 64, 0.5f, 0.5f, SpeedGlow});
  out.push_back({"particle_dot", 16, 0.5f, 0.5f, ParticleDot});
}

// --- Rooms: walls, floors, doors, ledges, keys and tokens -------------------------------------------------
// Cell sprites are 64 x 64 at 64 pixels per unit, so one sprite covers one grid cell. Tile-map sprites come
// in one picture per neighbour pattern, named after the pattern's letters (A above, B below, L left,
// R right; "none" for no letters): edges are drawn only where no neighbour of the same kind continues the
// shape, so walls join into one slab.

constexpr const char* kNeighbourPatterns[] = {"",   "A",  "B",  "L",   "R",   "AB",  "AL",  "AR",
                                              "BL", "BR", "LR", "ABL", "ABR", "ALR", "BLR", "ABLR"};

struct OpenSides {
  bool up, down, left, right;  // no neighbour of the same kind on that side
};

OpenSides OpenSidesOf(std::string_view pattern) {
  auto open = [&](char c) { return pattern.find(c) == std::string_view::npos; };
  return {open('A'), open('B'), open('L'), open('R')};
}

std::string PatternName(std::string_view prefix, std::string_view pattern) {
  return std::string(prefix) + "_" + (pattern.empty() ? std::string("none") : std::string(pattern));
}

// A slab over the cell, inset on open sides and reaching past the edge on joined ones (no seam between
// neighbours), its corners rounded only where both sides meeting there are open.
void FillSlab(Canvas& c, OpenSides o, float inset, float radius, Rgba color) {
  const Point min{o.left ? inset : -radius - 2, o.up ? inset : -radius - 2};
  const Point max{o.right ? 64 - inset : 66 + radius, o.down ? 64 - inset : 66 + radius};
  c.FillRoundedRect(min, max, radius, color);
  // Square the corners that sit on a joined side.
  if (!(o.left && o.up)) FillRect(c, {min.x, min.y}, {min.x + radius, min.y + radius}, color);
  if (!(o.right && o.up)) FillRect(c, {max.x - radius, min.y}, {max.x, min.y + radius}, color);
  if (!(o.left && o.down)) FillRect(c, {min.x, max.y - radius}, {min.x + radius, max.y}, color);
  if (!(o.right && o.down)) FillRect(c, {max.x - radius, max.y - radius}, {max.x, max.y}, color);
}

struct SlabColors {
  Rgba outline, body, top;
};

constexpr SlabColors kWallColors{Rgba::Bytes(32, 40, 62), Rgba::Bytes(74, 90, 128), Rgba::Bytes(96, 114, 156)};
constexpr SlabColors kUnstableColors{Rgba::Bytes(48, 20, 26), Rgba::Bytes(104, 40, 46), Rgba::Bytes(122, 50, 54)};

Canvas Slab(std::string_view pattern, const SlabColors& colors) {
  Canvas c(64, 64);
  const OpenSides o = OpenSidesOf(pattern);
  FillSlab(c, o, 1, 10, colors.outline);
  FillSlab(c, o, 5, 7, colors.body);
  FillSlab(c, o, 12, 5, colors.top);
  return c;
}

// A wall seen from above: a dark outline, the stone, a lighter top.
Canvas WallTile(std::string_view pattern) { return Slab(pattern, kWallColors); }

// A wall gone dark red, split by cracks that glow like embers: it kills a snake that runs into it (only
// a crushing snake breaks it), so it reads as a hazard, never as a crate to smash.
Canvas UnstableTile(std::string_view pattern) {
  Canvas c = Slab(pattern, kUnstableColors);
  const std::vector<Point> a{{18, 10}, {30, 26}, {25, 34}, {38, 50}, {35, 52}, {22, 35}, {27, 27}, {15, 12}};
  const std::vector<Point> b{{46, 16}, {40, 29}, {50, 40}, {48, 42}, {37, 30}, {43, 15}};
  for (const auto* crack : {&a, &b}) {
    // A soft glow first, then the hot core of the crack.
    for (float r : {6.0f, 3.5f})
      for (const Point& p : *crack) c.FillDisc(p, r, Rgba{1.0f, 0.35f, 0.1f, 0.18f});
    c.FillPolygon(*crack, Rgba::Bytes(255, 150, 60));
  }
  return c;
}

// The front face a wall shows towards the viewer. The picture is a cell and a half tall with the face in
// its lowest half cell and the pivot at the centre of the empty cell above, so the face hangs below the
// wall's cell while its object sits on the wall (and sorts with the wall's row).
Canvas WallFace() {
  Canvas c(64, 96);
  FillRect(c, {0, 64}, {64, 96}, kWallColors.outline);
  FillRect(c, {0, 64}, {64, 70}, Rgba::Bytes(52, 64, 94));
  for (float x : {10.0f, 32.0f, 54.0f}) FillRect(c, {x, 76}, {x + 2, 90}, Rgba::Bytes(44, 54, 80));
  return c;
}

// A soft shade beside a wall face, laid out like the face.
Canvas WallShadow() {
  Canvas c(64, 96);
  for (int y = 64; y < 96; ++y)
    for (int x = 0; x < 64; ++x) c.Blend(x, y, Rgba{0, 0, 0, 1}, 0.35f * (1 - static_cast<float>(x) / 64));
  return c;
}

// Floor tiles: pale stone with a faint joint on two edges, so the grid reads without shouting.
Canvas FloorVariety(int kind) {
  Canvas c(64, 64);
  c.Fill(Rgba::Bytes(215, 221, 232));
  const Rgba joint = Rgba::Bytes(190, 198, 214);
  FillRect(c, {0, 62}, {64, 64}, joint);
  FillRect(c, {62, 0}, {64, 64}, joint);
  const Rgba speck = Rgba::Bytes(196, 204, 219);
  if (kind >= 1) c.FillDisc({20, 22}, 2.5f, speck);
  if (kind >= 2) {
    c.FillDisc({44, 40}, 2, speck);
    c.FillDisc({38, 46}, 1.5f, speck);
  }
  return c;
}

// The threshold of a door cell: dark, with a post of wall stone where the doorway ends.
Canvas DoorBase(std::string_view pattern) {
  Canvas c(64, 64);
  c.Fill(Rgba::Bytes(58, 66, 88));
  const OpenSides o = OpenSidesOf(pattern);
  const bool across = pattern.find('L') != std::string_view::npos || pattern.find('R') != std::string_view::npos;
  const Rgba post = kWallColors.body;
  // A doorway runs along one side of the room: posts cap its two ends.
  if (across) {
    if (o.left) FillRect(c, {0, 0}, {10, 64}, post);
    if (o.right) FillRect(c, {54, 0}, {64, 64}, post);
  } else {
    if (o.up) FillRect(c, {0, 0}, {64, 10}, post);
    if (o.down) FillRect(c, {0, 54}, {64, 64}, post);
  }
  return c;
}

// The sliding gate of a closed door: bright red with light bars, unmistakably not a wall.
Canvas DoorPart() {
  Canvas c(64, 64);
  c.FillRoundedRect({4, 4}, {60, 60}, 6, Rgba::Bytes(150, 30, 30));
  c.FillRoundedRect({7, 7}, {57, 57}, 4, Rgba::Bytes(224, 72, 62));
  for (float y : {16.0f, 29.0f, 42.0f}) c.FillRoundedRect({12, y}, {52, y + 6}, 3, Rgba::Bytes(244, 128, 114));
  return c;
}

// The step outside a door: a gold chevron pointing out of the room. `dx`, `dy` is the outward direction
// in picture coordinates (y down).
Canvas Ledge(float dx, float dy) {
  Canvas c(64, 64);
  c.FillRoundedRect({6, 6}, {58, 58}, 10, Rgba{0.12f, 0.15f, 0.24f, 0.55f});
  // A chevron pointing along +x, turned to (dx, dy).
  const std::vector<Point> shape{{18, 14}, {30, 14}, {46, 32}, {30, 50}, {18, 50}, {34, 32}};
  std::vector<Point> turned;
  for (Point p : shape) {
    const float x = p.x - 32, y = p.y - 32;
    turned.push_back({32 + x * dx - y * dy, 32 + x * dy + y * dx});
  }
  c.FillPolygon(turned, Rgba::Bytes(245, 197, 66));
  return c;
}

constexpr Rgba kGold = Rgba::Bytes(245, 197, 66);
constexpr Rgba kDarkGold = Rgba::Bytes(170, 120, 24);

// A golden key lying across the cell.
Canvas Key() {
  Canvas c(64, 64);
  for (int pass = 0; pass < 2; ++pass) {
    const Rgba color = pass == 0 ? kDarkGold : kGold;
    const float g = pass == 0 ? 2.0f : 0.0f;  // the dark pass is a little larger: an outline
    c.FillRing({20, 32}, 10, 8 + 2 * g, color);
    FillRect(c, {28 - g, 29 - g}, {56 + g, 35 + g}, color);
    FillRect(c, {44 - g, 35 - g}, {49 + g, 44 + g}, color);
    FillRect(c, {51 - g, 35 - g}, {56 + g, 42 + g}, color);
  }
  return c;
}

// An ellipse as a polygon: centre, radii.
std::vector<Point> Ellipse(Point c, float rx, float ry) {
  std::vector<Point> out;
  for (int i = 0; i < 48; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 48;
    out.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
  }
  return out;
}

// The glowing ring a key rests on, seen at a slant.
Canvas KeyGround() {
  Canvas c(64, 64);
  c.FillPolygon(Ellipse({32, 36}, 26, 15), Rgba{0.96f, 0.77f, 0.26f, 0.25f});
  for (int i = 0; i < 96; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 96;
    c.FillDisc({32 + 24 * std::cos(a), 36 + 13 * std::sin(a)}, 2.5f, kGold);
  }
  return c;
}

Canvas KeyShadow() {
  Canvas c(64, 64);
  for (int i = 0; i < 5; ++i)
    c.FillPolygon(Ellipse({32, 38}, 22.0f - 3.0f * i, 11.0f - 1.5f * i), Rgba{0, 0, 0, 0.08f});
  return c;
}

// The spot a revived snake comes back to.
Canvas ReviveRing() {
  Canvas c(64, 64);
  c.FillRing({32, 32}, 24, 6, kWhite);
  c.FillRing({32, 32}, 14, 3, Rgba{1, 1, 1, 0.6f});
  return c;
}

Canvas Gem() {
  Canvas c(64, 64);
  const std::vector<Point> outline{{32, 8}, {52, 26}, {32, 58}, {12, 26}};
  c.FillPolygon(outline, Rgba::Bytes(28, 120, 150));
  const std::vector<Point> body{{32, 12}, {48, 26}, {32, 53}, {16, 26}};
  c.FillPolygon(body, Rgba::Bytes(79, 214, 232));
  const std::vector<Point> facet{{32, 12}, {48, 26}, {32, 30}, {16, 26}};
  c.FillPolygon(facet, Rgba::Bytes(170, 240, 248));
  return c;
}

// A berry-pink disc with a white plus: nothing else in a room (the green snake, the cyan gems, the golden
// keys) shares its colour.
Canvas GrowToken() {
  Canvas c(64, 64);
  c.FillDisc({32, 32}, 22, Rgba::Bytes(150, 36, 96));
  c.FillDisc({32, 32}, 19, Rgba::Bytes(232, 84, 156));
  FillRect(c, {29, 20}, {35, 44}, kWhite);
  FillRect(c, {20, 29}, {44, 35}, kWhite);
  return c;
}

void AppendRoomSprites(std::vector<SpriteSpec>& out) {
  for (const char* pattern : kNeighbourPatterns) {
    const std::string p = pattern;
    out.push_back({PatternName("wall", p), 64, 0.5f, 0.5f, [p] { return WallTile(p); }});
    out.push_back({PatternName("unstable", p), 64, 0.5f, 0.5f, [p] { return UnstableTile(p); }});
  }
  for (const char* pattern : {"", "A", "B", "AB", "L", "R", "LR"}) {
    const std::string p = pattern;
    out.push_back({PatternName("door", p), 64, 0.5f, 0.5f, [p] { return DoorBase(p); }});
  }
  out.push_back({"door_part", 64, 0.5f, 0.5f, DoorPart});
  for (int kind = 0; kind < 3; ++kind)
    out.push_back(
        {std::string("floor_") + static_cast<char>('a' + kind), 64, 0.5f, 0.5f, [kind] { return FloorVariety(kind); }});
  out.push_back({"wall_face", 64, 0.5f, 2.0f / 3.0f, WallFace});
  out.push_back({"wall_shadow", 64, 0.5f, 2.0f / 3.0f, WallShadow});
  out.push_back({"ledge_left", 64, 0.5f, 0.5f, [] { return Ledge(-1, 0); }});
  out.push_back({"ledge_right", 64, 0.5f, 0.5f, [] { return Ledge(1, 0); }});
  out.push_back({"ledge_top", 64, 0.5f, 0.5f, [] { return Ledge(0, -1); }});
  out.push_back({"ledge_bottom", 64, 0.5f, 0.5f, [] { return Ledge(0, 1); }});
  out.push_back({"key", 64, 0.5f, 0.5f, Key});
  out.push_back({"key_ground", 64, 0.5f, 0.5f, KeyGround});
  out.push_back({"key_shadow", 64, 0.5f, 0.5f, KeyShadow});
  out.push_back({"revive_ring", 64, 0.5f, 0.5f, ReviveRing});
  out.push_back({"gem", 64, 0.5f, 0.5f, Gem});
  out.push_back({"grow_token", 64, 0.5f, 0.5f, GrowToken});
}

}  // namespace

const std::vector<SpriteSpec>& Catalogue() {
  static const std::vector<SpriteSpec> sprites = [] {
    std::vector<SpriteSpec> list{
        {"white", 1, 0.5f, 0.5f, White},
        {"circle", 64, 0.5f, 0.5f, Circle},
        {"rounded_square", 64, 0.5f, 0.5f, RoundedSquare},
        {"studio_logo", 100, 0.5f, 0.5f, StudioLogo},
        {"spinner", 64, 0.5f, 0.5f, Spinner},
        {"snake_head", 64, 0.5f, 0.5f, SnakeHead},
        {"shadow", 64, 0.5f, 0.5f, Shadow},
        {"floor_tile", 64, 0.5f, 0.5f, FloorTile},
    };
    AppendSnakeSprites(list);
    AppendRoomSprites(list);
    AppendHazardSprites(list);
    AppendScreenIconSprites(list);
    AppendPickupSprites(list);
    AppendModSprites(list);
    AppendCurseSprites(list);
    return list;
  }();
  return sprites;
}

}  // namespace artgen
