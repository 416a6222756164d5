#include "snake/HitableElement.hpp"

#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "presentation/RandomSound.hpp"
#include "snake/SnakeMover.hpp"

void HitableElement::OnContactBegin(const plat::Contact& contact) {
  if (contact.otherTag != kPlayerTag) return;
  plat::Object* other = contact.otherObject.get();
  if (!other) return;
  // The head's area sits on the mover's object; a child area still belongs to that snake.
  SnakeMover* snake = other->GetComponentInParent<SnakeMover>();
  if (snake) CharacterHit(*snake);
}

void HitableElement::PlayHitSound() {
  if (auto* sound = dynamic_cast<RandomSound*>(hitSound.get())) sound->Play();
}

void HitableElement::ReadFields(const plat::FieldReader& r) {
  LevelElement::ReadFields(r);
  r.ReadRef("hitSound", hitSound);
  r.Read("hit", hit);
}
