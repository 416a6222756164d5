#pragma once
// An element the snake's head can touch: when an area tagged "Player" enters the element's trigger
// area, the element is told which snake it was (CharacterHit). Other bodies are ignored.
#include <string>

#include "platform/core/Handle.h"
#include "platform/physics/Contact.h"
#include "snake/LevelElement.hpp"

class SnakeMover;

class HitableElement : public LevelElement {
 public:
  static constexpr const char* kPlayerTag = "Player";

  plat::Ref<plat::Component> hitSound;  // the random-sound player of the hit, or none
  bool hit = false;

  virtual void CharacterHit(SnakeMover& snake) = 0;
  // What the element is, for traces and logs ("WallElement", "UnstableWallElement", ...).
  virtual std::string ElementKind() const { return TypeName(); }
  // Plays hitSound when it is a random-sound player; an element without one stays silent.
  void PlayHitSound();

  void OnContactBegin(const plat::Contact& contact) override;
  // hitSound {"ref"}, hit.
  void ReadFields(const plat::FieldReader& r) override;
};
