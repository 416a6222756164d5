#pragma once
// Four on-screen direction buttons; each press is a whole gesture (MOVE, then MOVE_END).
#include "snake/GenericControlScheme.hpp"

class VirtualKeyboardControls : public GenericControlScheme {
 public:
  void Left() { Press(Direction::LEFT); }
  void Right() { Press(Direction::RIGHT); }
  void Up() { Press(Direction::UP); }
  void Down() { Press(Direction::DOWN); }

 private:
  void Press(Direction direction);
};
