#pragma once
// Names for sorting orders and object layers. The game fills them from its layer table, so object
// template files say {"sortingOrder": "Toasts"} or "layer": "UI" instead of repeating the numbers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

class FieldReader;

class LayerNames {
 public:
  static void SetOrder(std::string name, std::int32_t order);
  static void SetLayer(std::string name, int layer);
  // "Name", or "Name+N" / "Name-N" for a step above or below it; nothing for an unknown name.
  static std::optional<std::int32_t> Order(std::string_view text);
  static std::optional<int> Layer(std::string_view name);
};

// A sorting order field: a whole number or a name from the table. A name the table lacks, or a
// value of another kind, is reported (file and field) and leaves `out` unchanged.
void ReadSortingOrder(const FieldReader& r, std::string_view field, std::int32_t& out);

}  // namespace plat
