#pragma once
// The project's sorting layers, drawn lowest rank first: Floor, Default, UI. Renderers name their
// layer; a name that is not in the list draws as Default (with a warning, so the typo gets found).
#include <array>
#include <optional>
#include <string_view>

namespace plat {

class SortingLayers {
 public:
  static constexpr std::array<std::string_view, 3> kNames = {"Floor", "Default", "UI"};
  static constexpr int kDefaultRank = 1;

  // The rank of a known layer, or nothing.
  static std::optional<int> Find(std::string_view name);
  // The rank to draw with: unknown names give Default's rank and log a warning naming `who`.
  static int Resolve(std::string_view name, std::string_view who);
  static std::string_view NameOf(int rank);  // "Default" for ranks outside the list
};

}  // namespace plat
