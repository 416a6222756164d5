#pragma once
// Keys that come within its area (it rides on the tail, so the area moves with the snake) are pulled
// to the head and collected when they arrive. A key already being pulled is left to its pull.
#include "mods/CharacterMod.hpp"

class KeyMagnet : public CharacterMod {
 public:
  static constexpr const char* kKeyTag = "Key";

  void OnContactBegin(const plat::Contact& contact) override;
};
