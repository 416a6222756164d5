/*
 * Maps layer names to ranks and back, a rank being the name's index in kNames, so the order of
 * that array is the drawing order.
 */
#include "platform/render/SortingLayers.h"

#include <string>

#include "platform/core/Log.h"

namespace plat {

// The match is exact and case-sensitive: "UI" gives 2, "ui" gives nothing.
std::optional<int> SortingLayers::Find(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<int>(i);
  return std::nullopt;
}

int SortingLayers::Resolve(std::string_view name, std::string_view who) {
  if (auto rank = Find(name)) return *rank;
  Log::Warning("Unknown sorting layer \"" + std::string(name) + "\" on " + std::string(who) +
               "; drawing it as Default");
  return kDefaultRank;
}

std::string_view SortingLayers::NameOf(int rank) {
  if (rank < 0 || rank >= static_cast<int>(kNames.size())) return kNames[kDefaultRank];
  return kNames[static_cast<std::size_t>(rank)];
}

}  // namespace plat
