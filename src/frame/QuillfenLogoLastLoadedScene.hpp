#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

// Remembers the name of the last scene loaded, under "last_loaded_scene".
class QuillfenLogoLastLoadedScene : public plat::Component {
 public:
  static constexpr const char* kKey = "last_loaded_scene";

  void OnCreate() override;
  void OnDestroy() override;
  static std::string GetLastLoadedScene();

 private:
  void OnSceneLoaded(plat::SceneInfo scene, plat::LoadMode mode);
};
