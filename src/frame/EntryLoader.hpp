#pragma once
#include <string>

#include "platform/scene/Component.h"

// Loads the entry scene additively once, then removes itself.
class EntryLoader : public plat::Component {
 public:
  std::string _sceneToLoad;

  void OnCreate() override;
  void LoadEntryScene();
  bool HasLoadedScene() const;
  static void SceneWasLoaded() { _hasLoadedScene() = true; }

 private:
  static bool& _hasLoadedScene();
};
