/*
 * On creation, requests the entry scene unless the per-engine flag is set or the scene is already
 * open, then destroys its own object either way.
 */
#include "frame/EntryLoader.hpp"

#include "platform/scene/Engine.h"
#include "platform/scene/PerEngine.h"

namespace {
struct Flag {
  bool value = false;
};
}  // namespace

bool& EntryLoader::_hasLoadedScene() {
  static plat::PerEngine<Flag> flag;
  return flag.Get().value;
}

void EntryLoader::OnCreate() {
  if (!HasLoadedScene()) LoadEntryScene();
  plat::DestroyNow(&object());
}

void EntryLoader::LoadEntryScene() {
  // Set before the load, so a loader created during it finds the flag.
  _hasLoadedScene() = true;
  plat::Engine::Current().LoadScene(_sceneToLoad, plat::LoadMode::Additive);
}

bool EntryLoader::HasLoadedScene() const {
  return _hasLoadedScene() || plat::Engine::Current().IsSceneOpen(_sceneToLoad);
}
