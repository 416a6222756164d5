#include "mods/KeyMagnet.hpp"

#include "frame/Trace.hpp"
#include "platform/physics/Contact.h"
#include "platform/scene/Object.h"
#include "run/DoorKey.hpp"
#include "snake/SnakeMover.hpp"
#include "world/SuckToCharacter.hpp"

void KeyMagnet::OnContactBegin(const plat::Contact& contact) {
  if (contact.otherTag != kKeyTag) return;
  plat::Object* other = contact.otherObject.get();
  DoorKey* key = other ? other->GetComponent<DoorKey>() : nullptr;
  if (!key || key->IsCollected() || other->GetComponent<SuckToCharacter>()) return;
  SuckToCharacter& pull = other->AddComponent<SuckToCharacter>();
  pull._snakeMover = snakeMover;
  pull.ApplySettings(0, 0, false);
  // The pull ends on the head: the key is collected for this snake there (once, however often the
  // finished pull reports).
  plat::Ref<DoorKey> pulled(key);
  plat::Ref<SnakeMover> snake = snakeMover;
  pull.OnComplete.Subscribe(plat::Owner(&pull), plat::ListenerKey("KeyMagnet"), [pulled, snake] {
    DoorKey* k = pulled.get();
    if (k && !k->IsCollected()) k->Collect(snake.get());
  });
  Trace::Write("KeyMagnetPull", {{"key", Trace::CellAt(other->transform().position())}});
}
