#pragma once
// The project's layer collision matrix: which pairs of object layers (0-31) may touch. Symmetric;
// every pair is on until switched off. Layer masks for queries are one bit per layer.
#include <array>
#include <cstdint>

namespace plat {

using LayerMask = std::uint32_t;
inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

constexpr bool IsValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
// The mask bit of a layer; an out-of-range layer has none, so it matches no mask.
constexpr LayerMask LayerBit(int layer) { return IsValidLayer(layer) ? (LayerMask{1} << layer) : LayerMask{0}; }

class LayerMatrix {
 public:
  LayerMatrix() { Reset(); }

  // False when either layer is out of range.
  bool Collides(int a, int b) const { return IsValidLayer(a) && (Row(a) & LayerBit(b)) != 0; }
  // Sets (a, b) and (b, a). Out-of-range layers are refused with a warning.
  void Set(int a, int b, bool collide);
  // The layers `layer` may touch (0 for an out-of-range layer).
  LayerMask Row(int layer) const { return IsValidLayer(layer) ? rows_[static_cast<std::size_t>(layer)] : 0; }
  void Reset() { rows_.fill(kAllLayers); }

 private:
  std::array<LayerMask, kLayerCount> rows_{};
};

}  // namespace plat
