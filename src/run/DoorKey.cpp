#include "run/DoorKey.hpp"

#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "snake/SnakeMover.hpp"
#include "world/KeyCollection.hpp"
#include "world/LevelSegment.hpp"

void DoorKey::OnCreate() {
  // The nearest room above it, not a fixed number of levels up: a key placed by a spawner sits one
  // node deeper than one placed by the room builder, and both must count for their room.
  LevelSegment* room = object().GetComponentInParent<LevelSegment>(false);
  if (!room) {
    plat::Log::Error("The key '" + object().name() + "' lies in no room: it opens nothing");
    return;
  }
  room->GetKeyCollection().AddKey(*this, OnCollected);
}

void DoorKey::Collect(SnakeMover* snake) {
  if (snake && !IsCollected()) {
    CharacterHit(*snake);
    return;
  }
  Collect();
}

void DoorKey::CollectReward() {
  if (SnakeMover* snake = Collector()) snake->Grow(1);
  OnCollected.Raise(this);
  // The floor marker outlives the key long enough to fade out where the key lay.
  if (GroundElement* marker = _groundElement.get()) {
    marker->object().SetParent(object().parent(), true);
    marker->Hide();
    plat::Destroy(&marker->object(), GroundElement::kTime);
  }
}

void DoorKey::Hide() {
  if (GroundElement* marker = _groundElement.get()) marker->Hide();
}

void DoorKey::Show() {
  if (GroundElement* marker = _groundElement.get()) marker->Show();
}

void DoorKey::ShowGlimpse() {
  if (GroundElement* marker = _groundElement.get()) marker->ShowGlimpse();
}

void DoorKey::ReadFields(const plat::FieldReader& r) {
  CollectibleObject::ReadFields(r);
  r.ReadRef("_groundElement", _groundElement);
}
