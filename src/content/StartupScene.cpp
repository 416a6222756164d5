#include "content/Content.hpp"
#include "content/EconomyContent.hpp"
#include "frame/Layers.hpp"
#include "frame/Main.hpp"
#include "frame/SceneLoader.hpp"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "presentation/SoundManager.hpp"

namespace content {

// The start-up scene: Main boots the services, then the splash scene is loaded. The Chinese
// edition's compliance flow will take the loader's place there.
void BuildStartupScene(Edition) {
  plat::ObjectRef camera = plat::CreateObject(Layers::kMainCamera);
  plat::Camera& cam = camera->AddComponent<plat::Camera>();
  cam.SetMain(true);
  cam.SetBackgroundColor(plat::Color::FromBytes(0x12, 0x12, 0x1C));

  plat::CreateObject("Main")->AddComponent<Main>();
  AddPrepareCloud();
  // The sound and music switches apply before the splash chimes.
  SoundManager::script()->ForceInstanceCreation();

  SceneLoader& loader = plat::CreateObject("SceneLoader")->AddComponent<SceneLoader>();
  loader._level.name = kPreloaderScene;
  loader._mode = plat::LoadMode::Single;
  loader._method = SceneLoader::Method::Normal;
  loader._function = SceneLoader::Function::OnSceneStart;
}

}  // namespace content
