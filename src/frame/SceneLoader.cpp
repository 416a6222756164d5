/*
 * Takes a scene load from its trigger to its event. Run waits out the delay, Load decides whether
 * there is anything to load, and TransitionDone picks the immediate or the frame-by-frame path.
 * Success on either path raises onSceneLoaded, as does finding an additive scene already open; a
 * refused repeat or a failed load raises nothing.
 */
#include "frame/SceneLoader.hpp"

#include "platform/scene/Calls.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PerEngine.h"

std::map<std::string, bool>& SceneLoader::_loadedSceneNames() {
  static plat::PerEngine<std::map<std::string, bool>> names;
  return names.Get();
}

void SceneLoader::OnCreate() {
  if (_function == Function::OnCreated) Run();
}

void SceneLoader::OnStart() {
  if (_function == Function::OnSceneStart) Run();
}

void SceneLoader::Run() {
  if (_delay <= 0) {
    Load();
    return;
  }
  plat::Ref<SceneLoader> self(this);
  // The handle reads as empty once the loader is destroyed, so a delayed call that comes too late
  // does nothing.
  plat::Invoke(this, _delay, [self] {
    if (SceneLoader* loader = self.get()) loader->Load();
  });
}

void SceneLoader::Load() {
  if (_onlyAllowOnce) {
    auto& names = _loadedSceneNames();
    // The names are shared by the loaders of one engine, so a second loader set to allow one load
    // is refused the same scene too.
    if (names.count(_level.name)) return;
    names[_level.name] = true;
  }
  if (HasLoadedScene()) {
    DoneLoading();
    return;
  }
  // Scenes may carry a screen transition that covers the screen before the switch; a scene
  // without one switches at once.
  TransitionDone();
}

void SceneLoader::TransitionDone() {
  if (_method == Method::Async) {
    plat::StartRoutine(*this, LoadAsync(_level.name, _mode));
    return;
  }
  LoadNormal();
}

void SceneLoader::LoadNormal() {
  // An unknown scene loads nothing and reports nothing (the engine logs the error).
  if (plat::Engine::Current().LoadScene(_level.name, _mode)) DoneLoading();
}

// Both parameters are copies because the coroutine goes on after its caller has returned.
plat::Task SceneLoader::LoadAsync(std::string name, plat::LoadMode mode) {
  auto op = plat::Engine::Current().LoadSceneAsync(name, mode);
  if (!op) co_return;
  while (!op->isDone()) co_await plat::NextFrame{};
  DoneLoading();
}

bool SceneLoader::HasLoadedScene() const { return _mode == plat::LoadMode::Additive && IsSceneLoad(_level.name); }

bool SceneLoader::IsSceneLoad(const std::string& otherSceneName) {
  return plat::Engine::Current().IsSceneOpen(otherSceneName);
}
