#pragma once
// Names one tween of one tween facility. Stale once the tween completes or is killed (its slot's
// generation moves on), so keeping a handle is always safe.
#include <cstdint>

namespace plat {

enum class LoopType { Restart, Yoyo };

class TweenHandle {
 public:
  TweenHandle() = default;
  bool IsEmpty() const { return generation_ == 0; }
  void Reset() { *this = TweenHandle{}; }
  bool operator==(const TweenHandle&) const = default;

 private:
  friend class TweenEngine;
  TweenHandle(std::uint32_t engine, std::uint32_t slot, std::uint32_t generation)
      : engine_(engine), slot_(slot), generation_(generation) {}
  std::uint32_t engine_ = 0;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace plat
