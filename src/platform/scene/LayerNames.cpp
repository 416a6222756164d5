/*
 * Keeps two process-wide tables, sorting orders and object layers by name, and resolves the names
 * found in JSON fields; entries must be set before a field that uses them is read.
 */
#include "platform/scene/LayerNames.h"

#include <charconv>
#include <map>

#include "platform/scene/Assets.h"

namespace plat {
namespace {

// std::less<> lets find take a string_view without building a std::string.
struct Table {
  std::map<std::string, std::int32_t, std::less<>> orders;
  std::map<std::string, int, std::less<>> layers;
};

// Built on first use, so it is ready even for calls made during static initialization.
Table& T() {
  static Table t;
  return t;
}

}  // namespace

// Setting a name again replaces its number.
void LayerNames::SetOrder(std::string name, std::int32_t order) { T().orders[std::move(name)] = order; }
void LayerNames::SetLayer(std::string name, int layer) { T().layers[std::move(name)] = layer; }

std::optional<std::int32_t> LayerNames::Order(std::string_view text) {
  std::string_view name = text;
  std::int32_t step = 0;
  // A sign at position 0 belongs to the name. With "Toasts" at 100, "Toasts+5" gives 105 and
  // "Toasts-5" gives 95.
  if (const std::size_t at = text.find_first_of("+-"); at != std::string_view::npos && at > 0) {
    name = text.substr(0, at);
    std::string_view digits = text.substr(at + 1);
    const char* end = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(digits.data(), end, step);
    // The step must use up the whole rest: "Toasts+" and "Toasts+5x" yield nothing.
    if (digits.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    if (text[at] == '-') step = -step;
  }
  auto it = T().orders.find(name);
  if (it == T().orders.end()) return std::nullopt;
  return it->second + step;
}

std::optional<int> LayerNames::Layer(std::string_view name) {
  auto it = T().layers.find(name);
  if (it == T().layers.end()) return std::nullopt;
  return it->second;
}

void ReadSortingOrder(const FieldReader& r, std::string_view field, std::int32_t& out) {
  const nlohmann::json* v = r.Raw(field);
  if (!v) return;
  // A float such as 5.0 is not an integer here and ends in the last error.
  if (v->is_number_integer()) {
    out = v->get<std::int32_t>();
    return;
  }
  if (v->is_string()) {
    const std::string name = v->get<std::string>();
    if (std::optional<std::int32_t> order = LayerNames::Order(name)) {
      out = *order;
      return;
    }
    r.Error(field, "no sorting order named '" + name + "' in the layer table");
    return;
  }
  r.Error(field, "expected a sorting order (a whole number or a name from the layer table)");
}

}  // namespace plat
