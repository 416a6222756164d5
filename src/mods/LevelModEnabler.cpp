/*
 * Holds one room's curse from the decision to its end. GetMod asks the manager for a curse and
 * spawns it under the room, then Apply and Remove switch its rule on and off, with _applied
 * keeping the two in balance. When the room's keys are all collected, Cleared blocks any later
 * Apply and raises OnModCleared; it does not call Remove itself.
 */
#include "mods/LevelModEnabler.hpp"

#include "mods/LevelMod.hpp"
#include "mods/LevelModData.hpp"
#include "mods/LevelModManager.hpp"
#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "world/KeyCollection.hpp"
#include "world/LevelSegment.hpp"

LevelSegment* LevelModEnabler::Segment() {
  if (!_levelSegment) _levelSegment = plat::Ref<LevelSegment>(object().GetComponent<LevelSegment>());
  return _levelSegment.PeekUntilReleased();
}

// Called for its side effect: it fills _levelSegment, which OnDestroy reads directly.
void LevelModEnabler::OnStart() { Segment(); }

void LevelModEnabler::OnDestroy() {
  // A room that goes while its curse is on (a designer's paging) takes the rule off first.
  if (LevelModManager* manager = _applied ? LevelModManager::script() : nullptr)
    if (manager->IsActive(this)) manager->RemoveMod();
  // Set only once a curse was spawned, so a room without one has no listener to take off.
  if (!_subscribed) return;
  if (LevelSegment* room = _levelSegment.PeekUntilReleased())
    room->GetKeyCollection().OnAllKeysCollected.Unsubscribe(this, &LevelModEnabler::OnAllKeysCollected);
}

LevelMod* LevelModEnabler::GetMod() {
  if (_firstRun) {
    // Cleared before the manager is asked, so the answer is final: no curse or a wrong template
    // leaves the room without one for good, and a nested GetMod call returns the still empty _mod
    // instead of asking again.
    _firstRun = false;
    LevelModManager* manager = LevelModManager::script();
    LevelModData* data = manager ? manager->AskForLevelMod(*this) : nullptr;
    LevelSegment* room = Segment();
    if (data && room) {
      plat::ObjectRef copy =
          plat::Spawn(plat::Engine::Current().LoadTemplate(data->levelMod), transform().position(), {}, &object());
      LevelMod* mod = copy ? copy->GetComponent<LevelMod>() : nullptr;
      if (!mod) {
        plat::Log::Error("LevelModEnabler: \"" + data->levelMod + "\" is not a curse template");
        if (copy) plat::Engine::Current().Destroy(copy.get());
      } else {
        mod->levelModData = data;
        mod->levelSegment = room;
        _mod = plat::Ref<LevelMod>(mod);
        room->GetKeyCollection().OnAllKeysCollected.Subscribe(this, &LevelModEnabler::OnAllKeysCollected);
        _subscribed = true;
      }
    }
  }
  return _mod.get();
}

LevelMod* LevelModEnabler::DecidedMod() const { return _mod.PeekUntilReleased(); }

bool LevelModEnabler::Apply() {
  LevelMod* mod = _mod.get();
  if (!mod || _applied || _wasCleared) return false;
  // Set before the rule runs, so a nested Apply from inside it returns false instead of running it
  // twice. Remove clears the flag first for the same effect.
  _applied = true;
  mod->Apply();
  return true;
}

bool LevelModEnabler::Remove() {
  LevelMod* mod = _mod.PeekUntilReleased();  // also while the room is going
  // _wasCleared is not checked here, unlike in Apply: a curse that was cleared while applied can
  // still be taken off.
  if (!mod || !_applied) return false;
  _applied = false;
  mod->Remove();
  return true;
}

void LevelModEnabler::OnAllKeysCollected() { Cleared(); }

void LevelModEnabler::Cleared() {
  // Keeps OnModCleared to a single raise per room, even if Cleared is also called directly.
  if (_wasCleared) return;
  _wasCleared = true;
  OnModCleared.Raise(this);
}

void LevelModEnabler::ReadFields(const plat::FieldReader& r) { r.ReadRef("_levelSegment", _levelSegment); }
