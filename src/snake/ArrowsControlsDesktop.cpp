#include "snake/ArrowsControlsDesktop.hpp"

#include <array>
#include <utility>

#include "platform/input/Input.h"

void ArrowsControlsDesktop::OnUpdate() {
  if (IsInputBlocked()) return;
  // Fixed order, so several keys in one frame always queue the same way.
  static constexpr std::array<std::pair<plat::Key, Direction>, 4> kKeys{{
      {plat::Key::Left, Direction::LEFT},
      {plat::Key::Right, Direction::RIGHT},
      {plat::Key::Up, Direction::UP},
      {plat::Key::Down, Direction::DOWN},
  }};
  for (const auto& [key, direction] : kKeys) {
    if (!plat::KeyDown(key)) continue;
    DispatchEvent(direction, InputType::MOVE);
    DispatchEvent(direction, InputType::MOVE_END);
    if (IsPendingDestroy()) return;  // a listener replaced this scheme: its copy says nothing more
  }
}
