/*
 * Runs a single door cell, whose `_open` flag decides what the head's touch means and how the cell
 * looks. Touches of an open cell go out as events, which the doorway that added the cell listens
 * to. Open and Close set the flag first and then let UpdateDoorVisuals bring the parts and the
 * ledge in line with it. The fades read the same flag to restore the right look.
 */
#include "world/DoorwayElement.hpp"

#include <string>

#include "frame/PauseableLifetime.hpp"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "snake/SnakeMover.hpp"
#include "world/Doorway.hpp"

void DoorwayElement::CharacterHit(SnakeMover& snake) {
  // Only the flag counts, not the sliding parts: the cell stops killing as soon as Open is called,
  // and kills again as soon as Close is.
  if (_open)
    OnSnakeCollideStart.Raise(&snake, this);
  else
    snake.Die(this);
}

void DoorwayElement::OnContactEnd(const plat::Contact& contact) {
  if (contact.otherTag != kPlayerTag) return;
  // The head may be gone (destroyed with its scene); the doorway only needs to know it left.
  plat::Object* other = contact.otherObject.get();
  SnakeMover* snake = other ? other->GetComponentInParent<SnakeMover>() : nullptr;
  OnSnakeCollideStop.Raise(snake, this);
}

bool DoorwayElement::Open(bool instant) {
  _open = true;
  // Raised on every call, instant ones included; the guard against opening twice is in
  // Doorway::Open.
  OnOpen.Raise(visible);
  UpdateDoorVisuals(instant);
  if (instant || !visible || !openBurst) return false;
  plat::ObjectRef burst = plat::Spawn(openBurst, transform().position(), {}, &object());
  if (!burst) return false;
  // Removed after its time on the freeze's clock, so a burst held by the freeze plays out after the thaw.
  burst->AddComponent<PauseableLifetime>().RemoveAfter(kBurstSeconds);
  return true;
}

void DoorwayElement::Close(bool instant) {
  _open = false;
  UpdateDoorVisuals(instant);
}

void DoorwayElement::UpdateDoorVisuals(bool instant) {
  for (std::size_t i = 0; i < doorParts.size(); ++i) {
    DoorPart* part = doorParts[i].get();
    if (!part) continue;
    // Part 2 starts after 0.2 s and, sliding for 0.2 s, is done at 0.4 s. A missing part still
    // uses up its turn, and an instant change ignores the delay.
    const float delay = static_cast<float>(i) * kPartStagger;
    if (_open)
      part->Open(delay, instant);
    else
      part->Close(delay, instant);
  }
  if (Ledge* l = ledge.get()) {
    if (_open)
      l->StartParticles();
    else
      l->StopParticles();
  }
}

void DoorwayElement::StopParticles() {
  if (Ledge* l = ledge.get()) l->StopParticles();
}

void DoorwayElement::RemoveLedge() {
  if (Ledge* l = ledge.get()) plat::Destroy(&l->object());
  // Cleared at once, so the particle and fade methods find no ledge from here on.
  ledge.Reset();
}

std::vector<plat::SpriteRenderer*> DoorwayElement::PartRenderers() {
  std::vector<plat::SpriteRenderer*> out;
  for (const plat::Ref<DoorPart>& p : doorParts)
    if (DoorPart* part = p.get())
      if (plat::SpriteRenderer* r = part->spriteRenderer()) out.push_back(r);
  return out;
}

plat::SpriteRenderer* DoorwayElement::LedgeRenderer() const {
  Ledge* l = ledge.get();
  return l ? l->object().GetComponent<plat::SpriteRenderer>() : nullptr;
}

void DoorwayElement::FadeOut() {
  StopParticles();
  FadeOutSprite(LedgeRenderer());
  FadeOutSprite(PartRenderers());
  StaticElement::FadeOut();
}

void DoorwayElement::FadeIn() {
  StaticElement::FadeIn();
  // The parts of an open door are left out of the fade-in, because opening has made them
  // transparent; only the ledge's sparkle restarts.
  if (_open) {
    if (Ledge* l = ledge.get()) l->StartParticles();
  } else {
    // A closed door must look closed again after a hide-and-show: it still kills.
    FadeInSprite(PartRenderers());
  }
  FadeInSprite(LedgeRenderer());
}

RevivePosition DoorwayElement::GetRevivePosition() const {
  // The doorway is held weakly, so a cell whose doorway is gone returns a default revive position.
  std::shared_ptr<Doorway> d = doorway.lock();
  return d ? d->GetRevivePosition() : RevivePosition{};
}

void DoorwayElement::ReadFields(const plat::FieldReader& r) {
  StaticElement::ReadFields(r);
  r.ReadRef("ledge", ledge);
  r.ReadRefs("doorParts", doorParts);
  std::string burst;
  r.Read("openBurst", burst);
  if (!burst.empty()) openBurst = plat::Engine::Current().LoadTemplate(burst);
}
