#pragma once
// The curse holder of one room. The room's curse is decided once, on the first ask; it lasts while
// the room exists and ends for good when the room's keys are all collected. The enabler also keeps
// whether the curse is applied now, so it is never applied or removed twice whatever order the
// run's pauses, deaths, revives and room switches come in.
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace plat {
class FieldReader;
}  // namespace plat

class LevelMod;
class LevelModManager;
class LevelSegment;

class LevelModEnabler : public plat::Component {
 public:
  plat::Event<LevelModEnabler*> OnModCleared;
  plat::Ref<LevelSegment> _levelSegment;  // the segment on the same object unless set

  void OnStart() override;
  void OnDestroy() override;

  // The room's curse or none; decided (by the curse manager) on the first call.
  LevelMod* GetMod();
  bool IsDecided() const { return !_firstRun; }
  // The curse decided for the room (none before the decision), also while the room is going.
  LevelMod* DecidedMod() const;
  // The curse's rule, guarded: each returns whether it changed anything.
  bool Apply();
  bool Remove();
  bool IsApplied() const { return _applied; }
  void OnAllKeysCollected();
  void Cleared();
  bool WasCleared() const { return _wasCleared; }

  LevelSegment* Segment();
  // "_levelSegment" (a reference in the room's template).
  void ReadFields(const plat::FieldReader& r);

 private:
  plat::Ref<LevelMod> _mod;
  bool _firstRun = true;
  bool _wasCleared = false;
  bool _applied = false;
  bool _subscribed = false;
};
