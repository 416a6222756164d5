#include "world/ColorDataParser.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/Blueprint.h"
#include "world/RoomGeneratorSettings.hpp"
#include "world/TileType.hpp"

namespace {

// Compared with a squared distance, so it allows a difference of about 0.00001 in one channel. One
// byte step is 1/255, about 0.004, and so still makes a different colour.
constexpr float kColorEpsilon = 9.9999994e-11f;

// The largest n whose square fits in count: 25 gives 5, 10 gives 3 and 0 gives 0.
std::size_t SideOf(std::size_t count) {
  auto n = static_cast<std::size_t>(std::sqrt(static_cast<double>(count)));
  while (n * n > count) --n;  // the square root of a large count may round up
  while ((n + 1) * (n + 1) <= count) ++n;
  return n;
}

// The class of the element an element template builds: its principal component's type.
std::string ElementTypeOf(const std::string& templatePath) {
  if (templatePath.empty()) return {};
  std::shared_ptr<const plat::Blueprint> bp = plat::Blueprint::Load(templatePath);
  const plat::Blueprint::ComponentRecord* element = bp ? bp->Element() : nullptr;
  return element ? element->type : std::string();
}

}  // namespace

ColorDataParser::ColorDataParser(ColorMap map, const RoomGeneratorSettings* settings)
    : _map(std::move(map)), _settings(settings) {
  ProcessData(RoomData::RotationSpace::DEFAULT, false);
}

bool ColorDataParser::ColorsEqual(plat::Color a, plat::Color b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < kColorEpsilon;
}

std::vector<plat::Color> ColorDataParser::GetRotatedColorData90(const std::vector<plat::Color>& colors) {
  const std::size_t n = SideOf(colors.size());
  std::vector<plat::Color> out(n * n);
  // For n = 3, output index 0 (bottom left) takes input index (3 - 1 - 0) * 3 + 0 = 6, the top
  // left.
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) out[i * n + j] = colors[(n - 1 - j) * n + i];
  return out;
}

std::vector<plat::Color> ColorDataParser::GetFlippedColorDataX(const std::vector<plat::Color>& colors) {
  const std::size_t n = SideOf(colors.size());
  std::vector<plat::Color> out(n * n);
  for (std::size_t row = 0; row < n; ++row)
    for (std::size_t col = 0; col < n; ++col) out[row * n + col] = colors[row * n + (n - 1 - col)];
  return out;
}

namespace {

// The same arrays as GetRotatedColorData90 and GetFlippedColorDataX, into a reused buffer (also for
// the colour kinds, which turn with their pixels).
template <class T>
void RotateInto(const std::vector<T>& in, std::vector<T>& out) {
  const std::size_t n = SideOf(in.size());
  out.resize(n * n);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) out[i * n + j] = in[(n - 1 - j) * n + i];
}

template <class T>
void FlipInto(const std::vector<T>& in, std::vector<T>& out) {
  const std::size_t n = SideOf(in.size());
  out.resize(n * n);
  for (std::size_t row = 0; row < n; ++row)
    for (std::size_t col = 0; col < n; ++col) out[row * n + col] = in[row * n + (n - 1 - col)];
}

bool SameBits(plat::Color a, plat::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

void ColorDataParser::ProcessData(RoomData::RotationSpace rotationSpace, bool flipped) {
  // Four quarter turns give the map back, so DEFAULT turns none: the same for a square map, and a map
  // that is not square (which no turn can keep whole) still parses as painted.
  const int turns = (4 - static_cast<int>(rotationSpace)) % 4;
  const std::vector<plat::Color>& pixels = _map.pixels();
  // The kind of every pixel is found once per parser; the variants move the kinds with the pixels.
  if (_pixelKinds.size() != pixels.size()) {
    _pixelKinds.resize(pixels.size());
    for (std::size_t k = 0; k < pixels.size(); ++k) _pixelKinds[k] = pixels[k].a > 0 ? KindOf(pixels[k]) : -1;
  }
  if (turns == 0 && !flipped) return Parse(pixels, &_pixelKinds);
  const std::vector<plat::Color>* colors = &pixels;
  const std::vector<int>* kinds = &_pixelKinds;
  for (int i = 0; i < turns; ++i) {
    RotateInto(*colors, _scratch);
    _turned.swap(_scratch);
    colors = &_turned;
    RotateInto(*kinds, _scratchKinds);
    _turnedKinds.swap(_scratchKinds);
    kinds = &_turnedKinds;
  }
  if (flipped) {
    FlipInto(*colors, _scratch);
    _turned.swap(_scratch);
    FlipInto(*kinds, _scratchKinds);
    _turnedKinds.swap(_scratchKinds);
  }
  Parse(_turned, &_turnedKinds);
}

int ColorDataParser::KindOf(plat::Color color) {
  if (_lastKind >= 0 && SameBits(_kinds[static_cast<std::size_t>(_lastKind)].color, color)) return _lastKind;
  for (std::size_t k = 0; k < _kinds.size(); ++k)
    if (SameBits(_kinds[k].color, color)) return _lastKind = static_cast<int>(k);
  ColorKind kind;
  kind.color = color;
  kind.type = GetTileTemplate(color);
  if (kind.type) kind.elementType = ElementTypeOf(kind.type->template_);
  _kinds.push_back(std::move(kind));
  const std::size_t n = _kinds.size();
  if (n <= kSameTable) {
    // The table grows by one row and column; the old rows keep their stride of kSameTable.
    _same.resize(kSameTable * kSameTable);
    for (std::size_t k = 0; k < n; ++k) {
      const bool same = ColorsEqual(_kinds[k].color, color);
      _same[k * kSameTable + (n - 1)] = same;
      _same[(n - 1) * kSameTable + k] = same;
    }
  }
  return _lastKind = static_cast<int>(n - 1);
}

int ColorDataParser::IndexOf(int x, int y) const {
  const int c = x - _x0, r = y - _y0;
  if (c < 0 || r < 0 || c >= _cols || r >= _rows) return -1;
  return r * _cols + c;
}

void ColorDataParser::ParseMap(const std::vector<plat::Color>& colors) { Parse(colors, nullptr); }

void ColorDataParser::Parse(const std::vector<plat::Color>& colors, const std::vector<int>* kinds) {
  const int w = _map.width(), h = _map.height();
  _x0 = static_cast<int>(std::floor(-(w - 1) * 0.5));
  _y0 = static_cast<int>(std::floor(-(h - 1) * 0.5));
  // Pixel k sits at column k % w, row k / w (with no width, every pixel starts a new row at column 0),
  // so the grid spans as many rows as the colours fill.
  const int count = static_cast<int>(colors.size());
  const int cols = w > 0 ? w : 1;
  const int rows = w > 0 ? std::max(h, (count + w - 1) / w) : count + 1;
  if (cols != _cols || rows != _rows) {
    _cols = cols;
    _rows = rows;
    const std::size_t cells = static_cast<std::size_t>(_cols) * static_cast<std::size_t>(_rows);
    _cells.assign(cells, TileData{});
    _cellKind.assign(cells, -1);
  }
  _gridKind.assign(_cells.size(), -1);
  _order.clear();
  // Column and row run along with k (no division per pixel).
  for (int k = 0, c = 0, r = w > 0 ? 0 : 1; k < count; ++k) {
    if (k > 0) {
      if (w > 0 && c + 1 < w) {
        ++c;
      } else {
        c = 0;
        ++r;
      }
    }
    const plat::Color& color = colors[static_cast<std::size_t>(k)];
    if (!(color.a > 0)) continue;
    const int index = r * _cols + c;
    TileData& t = _cells[static_cast<std::size_t>(index)];
    t.color = color;
    t.x = _x0 + c;
    t.y = _y0 + r;
    _gridKind[static_cast<std::size_t>(index)] = kinds ? (*kinds)[static_cast<std::size_t>(k)] : KindOf(color);
    _order.push_back(index);
  }
  for (int index : _order) {
    const auto i = static_cast<std::size_t>(index);
    TileData& t = _cells[i];
    const int kind = _gridKind[i];
    // A transparent neighbour (kind -1) is no cell, so never the same colour.
    auto same = [&](int neighbour) {
      if (neighbour < 0) return false;
      const int neighbourKind = _gridKind[static_cast<std::size_t>(neighbour)];
      return neighbourKind >= 0 && SameColor(neighbourKind, kind);
    };
    const int c = t.x - _x0, r = t.y - _y0;
    t.surroundingTileData =
        SurroundingTileData(same(r + 1 < _rows ? index + _cols : -1), same(r > 0 ? index - _cols : -1),
                            same(c > 0 ? index - 1 : -1), same(c + 1 < _cols ? index + 1 : -1));
    if (_cellKind[i] == kind) continue;  // the texts of this kind are already there
    _cellKind[i] = kind;
    const ColorKind& k = _kinds[static_cast<std::size_t>(kind)];
    if (k.type) {
      t.template_ = k.type->template_;
      t.templateType = k.elementType;
      t.tileMap = k.type->tileMap ? k.type->tileMap : nullptr;
    } else {
      t.template_.clear();
      t.templateType.clear();
      t.tileMap = nullptr;
    }
  }
}

const TileData* ColorDataParser::GetTileDataFromCoordinate(int x, int y) const {
  const int index = IndexOf(x, y);
  return index < 0 || _gridKind[static_cast<std::size_t>(index)] < 0 ? nullptr
                                                                     : &_cells[static_cast<std::size_t>(index)];
}

const TileData* ColorDataParser::GetTileUnder(const TileData& tileData) const {
  return GetTileDataFromCoordinate(tileData.x, tileData.y - 1);
}

const TileType* ColorDataParser::GetTileTemplate(plat::Color color) const {
  if (!_settings) return nullptr;
  for (const TileType& type : _settings->tileTypes)
    if (ColorsEqual(type.color, color)) return &type;
  return nullptr;
}

std::vector<TileData> ColorDataParser::GetCompleteTileList() const {
  std::vector<TileData> out;
  out.reserve(_order.size());
  for (int index : _order) out.push_back(_cells[static_cast<std::size_t>(index)]);
  return out;
}
