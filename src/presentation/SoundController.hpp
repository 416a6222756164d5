#pragma once
// The game scene's mood on the mixer: its ambient group state, applied at once on the application's
// first scene start (no fade from the mixer's defaults), with its transitions at every scene start,
// and again when a run ends.
#include "frame/RunEvents.hpp"
#include "frame/StaticInstance.hpp"
#include "platform/core/Handle.h"

class AudioGroupState;

class SoundController : public StaticInstance<SoundController> {
 public:
  const AudioGroupState* _ambientState = nullptr;
  plat::Ref<plat::Component> _gameManager;  // the run (RunEvents): the scene's when not set

  void OnStart() override;
  void OnDestroy() override;
  // Listens to the end of every run.
  void GameEnded();

  // True until the first scene start of the application (of the current engine).
  static bool FirstRun();

 private:
  static bool& Started();
};
