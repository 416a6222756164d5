#pragma once
// The freeze facility: registered pauseables (animators, particles, bodies, sounds, the camera and
// custom per-frame steps) freeze and thaw together. The clock keeps running, and the run's own
// pause is separate. Driven by a test key and by scene loads.
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/ManagerInstance.hpp"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"

class Pauseable;

class PauseManager : public ManagerInstance<PauseManager> {
 public:
  // Registered components, in registration order.
  std::vector<plat::Ref<Pauseable>> _pauseables;
  // Toggles the freeze when it goes down; Unknown for none (devices without a keyboard never fire).
  plat::Key _testKey = plat::Key::P;
  // Thaw when a scene has been loaded.
  bool _unpauseOnNewLevel = true;

  // Freezing twice does not nest: one Resume thaws everything.
  void Pause();
  void Resume();
  void TooglePause();
  bool IsPaused() const { return _paused; }
  // A component already registered is not added twice.
  void Add(Pauseable* target);
  void Remove(Pauseable* target);
  void OnSceneLoaded(plat::SceneInfo scene, plat::LoadMode mode);
  void InitManager() override;
  void OnUpdate() override;

  // The manager if it exists and the process is not quitting; never creates one.
  static PauseManager* Existing();

  // Live registered pauseables (entries of destroyed ones are not counted).
  int LiveCount() const;
  // Object name -> how many of its pauseables hold something that was running.
  nlohmann::json HeldSummary() const;
  // The dump's "freeze": the state, the count, what is held and every registered pauseable.
  nlohmann::json DumpState() const;

 private:
  bool IsRegistered(const plat::Ref<Pauseable>& target) const;

  bool _paused = false;
};
