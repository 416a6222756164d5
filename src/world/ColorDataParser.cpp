#include "world/ColorDataParser.hpp"

#include <cmath>

#include "platform/scene/Blueprint.h"
#include "world/RoomGeneratorSettings.hpp"
#include "world/TileType.hpp"

namespace {

constexpr float kColorEpsilon = 9.9999994e-11f;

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
  ParseMap(_map.pixels());
}

bool ColorDataParser::ColorsEqual(plat::Color a, plat::Color b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < kColorEpsilon;
}

std::vector<plat::Color> ColorDataParser::GetRotatedColorData90(const std::vector<plat::Color>& colors) {
  const std::size_t n = SideOf(colors.size());
  std::vector<plat::Color> out(n * n);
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

void ColorDataParser::ProcessData(RoomData::RotationSpace rotationSpace, bool flipped) {
  std::vector<plat::Color> colors = _map.pixels();
  // Four quarter turns give the map back, so DEFAULT turns none: the same for a square map, and a map
  // that is not square (which no turn can keep whole) still parses as painted.
  const int turns = (4 - static_cast<int>(rotationSpace)) % 4;
  for (int i = 0; i < turns; ++i) colors = GetRotatedColorData90(colors);
  if (flipped) colors = GetFlippedColorDataX(colors);
  ParseMap(colors);
}

void ColorDataParser::ParseMap(const std::vector<plat::Color>& colors) {
  _data.clear();
  _order.clear();
  const int w = _map.width(), h = _map.height();
  const int x0 = static_cast<int>(std::floor(-(w - 1) * 0.5));
  const int y0 = static_cast<int>(std::floor(-(h - 1) * 0.5));
  int c = 0, r = 0;
  for (const plat::Color& color : colors) {
    if (c > w - 1) {
      c = 0;
      ++r;
    }
    if (color.a > 0) {
      TileData t;
      t.color = color;
      t.x = x0 + c;
      t.y = y0 + r;
      _order.push_back(t.GetCell());
      _data[t.GetCell()] = std::move(t);
    }
    ++c;
  }
  for (auto& [key, t] : _data) {
    auto same = [&](int x, int y) {
      const TileData* n = GetTileDataFromCoordinate(x, y);
      return n && ColorsEqual(n->color, t.color);
    };
    t.surroundingTileData =
        SurroundingTileData(same(t.x, t.y + 1), same(t.x, t.y - 1), same(t.x - 1, t.y), same(t.x + 1, t.y));
  }
  for (auto& [key, t] : _data) {
    const TileType* type = GetTileTemplate(t.color);
    if (!type) continue;
    t.template_ = type->template_;
    t.templateType = ElementTypeOf(type->template_);
    if (type->tileMap) t.tileMap = type->tileMap;
  }
}

const TileData* ColorDataParser::GetTileDataFromCoordinate(int x, int y) const {
  auto it = _data.find(Cell{x, y});
  return it == _data.end() ? nullptr : &it->second;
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
  for (Cell cell : _order) out.push_back(_data.at(cell));
  return out;
}
