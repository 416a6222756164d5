#pragma once
// Small helpers shared across the game: shuffles and picks on the utility generator, colour alpha,
// and placing interface elements over objects of the game world.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace plat {
class Camera;
class RectTransform;
class Transform;
}  // namespace plat

class QuillfenExtensions {
 public:
  // The utility generator for shuffles and picks (neither the engine's nor the room-choice one):
  // seeded from the clock on first use; a run's --seed reseeds it.
  static plat::Prng& rng();

  // Fisher-Yates from the back, in place; returns the same list.
  template <class T>
  static std::vector<T>& Shuffle(std::vector<T>& list) {
    plat::Prng& r = rng();
    for (std::size_t n = list.size(); n > 1;) {
      const auto k = static_cast<std::size_t>(r.Range(0, static_cast<int>(n)));
      --n;
      std::swap(list[k], list[n]);
    }
    return list;
  }
  // Shuffles the caller's list and returns its first `count` elements (fewer when it is shorter).
  template <class T>
  static std::vector<T> PickRandom(std::vector<T>& list, int count) {
    Shuffle(list);
    const std::size_t n = count <= 0 ? 0 : std::min(list.size(), static_cast<std::size_t>(count));
    return std::vector<T>(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n));
  }
  // One element, or none (with an error line) when the list is empty.
  template <class T>
  static std::optional<T> PickRandom(std::vector<T>& list) {
    if (list.empty()) {
      plat::Log::Error("PickRandom was given an empty list; nothing was picked");
      return std::nullopt;
    }
    return PickRandom(list, 1).front();
  }

  static plat::Color FadeColor(plat::Color color, float newAlpha) { return color.WithAlpha(newAlpha); }

  // Where a world position, seen by `cameraOfWorldElement` (none: the main camera), lies inside
  // `containerRect` as seen through `canvasCamera`; none while the rectangle is scaled to nothing.
  static std::optional<plat::Vec2> GetAnchoredPositionForOtherElement(const plat::RectTransform& containerRect,
                                                                      plat::Vec3 gameElementWorldPosition,
                                                                      const plat::Camera* canvasCamera,
                                                                      const plat::Camera* cameraOfWorldElement);
  static std::optional<plat::Vec2> GetAnchoredPositionForOtherElement(const plat::RectTransform& containerRect,
                                                                      const plat::Transform& gameElement,
                                                                      const plat::Camera* canvasCamera,
                                                                      const plat::Camera* cameraOfWorldElement);
};
