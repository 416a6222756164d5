#include "content/Content.hpp"
#include "content/ControlSchemesContent.hpp"
#include "content/EconomyContent.hpp"
#include "content/InterfaceContent.hpp"
#include "content/LevelContent.hpp"
#include "content/RoomContent.hpp"
#include "content/SnakeContent.hpp"
#include "content/SoundContent.hpp"
#include "content/TailContent.hpp"
#include "content/UiContent.hpp"
#include "frame/ManagerHandler.hpp"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "snake/SchemeSwitchKey.hpp"

namespace content {

namespace {
constexpr int kUiLayer = 5;
}

// The game scene: the run's references, the world camera and the interface camera.
void BuildGameScene() {
  plat::CreateObject("ManagerHandler")->AddComponent<ManagerHandler>();

  plat::ObjectRef controls = plat::CreateObject("ControlSchemes");
  AddControlSchemes(*controls);
  controls->AddComponent<SchemeSwitchKey>();

  AddSound(*plat::CreateObject("Sound"));
  // The rooms, the level manager and the camera target carrying the main camera.
  AddLevel(*plat::CreateObject("Level"));
  AddSnakeHead();
  AddSnakeTail();

  plat::ObjectRef ui = plat::CreateObject("CameraUI");
  ui->SetLayer(kUiLayer);
  plat::Camera& uiCam = ui->AddComponent<plat::Camera>();
  uiCam.SetDepth(1);
  uiCam.SetClearsBackground(false);
  uiCam.SetCullingMask(1u << kUiLayer);
  AddTitleCard(*ui);
  AddTopBar(*ui);
  AddSettingsButtonAndOverlay(*ui);
  AddGameOverPrompt(*ui);
}

}  // namespace content
