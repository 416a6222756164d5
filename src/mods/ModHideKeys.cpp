/*
 * Runs three timed routines over the room's keys: one shows them, one hides them, one gives
 * repeated glimpses. Apply restarts all three together.
 */
#include "mods/ModHideKeys.hpp"

#include <vector>

#include "frame/Trace.hpp"
#include "run/DoorKey.hpp"
#include "world/KeyCollection.hpp"
#include "world/LevelSegment.hpp"

namespace {
// Holds Refs because the callers wait between keys, and a key may be gone by the time its turn
// comes.
std::vector<plat::Ref<DoorKey>> KeysOf(LevelSegment* room) {
  std::vector<plat::Ref<DoorKey>> out;
  if (room)
    for (DoorKey* key : room->GetKeyCollection().GetAvailableKeys<DoorKey>()) out.emplace_back(key);
  return out;
}
}  // namespace

void ModHideKeys::Apply() {
  LevelMod::Apply();
  StopAll();
  _show = plat::StartRoutine(*this, ShowAllKeys());
  _hide = plat::StartRoutine(*this, HideAllKeys());
  _glimpses = plat::StartRoutine(*this, Glimpses());
}

void ModHideKeys::Remove() { StopAll(); }

void ModHideKeys::StopAll() {
  for (plat::RoutineHandle* h : {&_show, &_hide, &_glimpses}) {
    plat::StopRoutine(*h);
    *h = {};
  }
}

plat::Task ModHideKeys::ShowAllKeys() {
  for (const plat::Ref<DoorKey>& ref : KeysOf(levelSegment)) {
    if (DoorKey* key = ref.get()) key->Show();
    co_await plat::WaitSeconds{kBetweenKeys};
  }
}

// Uses the same spacing as ShowAllKeys, so a key stays visible for about 1.5 s: the third shows at
// 0.2 s and hides at 1.7 s, if the list hasn't changed.
plat::Task ModHideKeys::HideAllKeys() {
  co_await plat::WaitSeconds{kHideAfter};
  int hidden = 0;
  for (const plat::Ref<DoorKey>& ref : KeysOf(levelSegment)) {
    if (DoorKey* key = ref.get()) {
      key->Hide();
      ++hidden;
    }
    co_await plat::WaitSeconds{kBetweenKeys};
  }
  Trace::Write("CurseHidKeys", {{"keys", hidden}});
}

plat::Task ModHideKeys::Glimpses() {
  for (;;) {
    co_await plat::WaitSeconds{kGlimpseEvery};
    // The keys are looked up again on each round, so the list follows what the room still has
    // available.
    for (const plat::Ref<DoorKey>& ref : KeysOf(levelSegment))
      if (DoorKey* key = ref.get()) key->ShowGlimpse();
  }
}
