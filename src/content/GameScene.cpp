#include "content/Content.hpp"
#include "content/ControlSchemesContent.hpp"
#include "content/EconomyContent.hpp"
#include "content/InterfaceContent.hpp"
#include "content/RoomContent.hpp"
#include "content/SnakeContent.hpp"
#include "content/SoundContent.hpp"
#include "content/TailContent.hpp"
#include "content/UiContent.hpp"
#include "frame/Camera2DPause.hpp"
#include "frame/ManagerHandler.hpp"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "snake/SchemeSwitchKey.hpp"

namespace content {

namespace {
constexpr int kUiLayer = 5;
constexpr float kCameraHalfHeight = 11.5f;  // an 11 x 11 room fits the width of a 9:16 screen
}

// The game scene: the run's references, the world camera and the interface camera.
void BuildGameScene() {
  plat::CreateObject("ManagerHandler")->AddComponent<ManagerHandler>();

  plat::ObjectRef controls = plat::CreateObject("ControlSchemes");
  AddControlSchemes(*controls);
  controls->AddComponent<SchemeSwitchKey>();

  AddSound(*plat::CreateObject("Sound"));
  AddStartRoom();
  AddSnakeHead();
  AddSnakeTail();

  plat::ObjectRef world = plat::CreateObject("Main Camera");
  world->transform().SetLocalPosition({0, 0, -10});
  plat::Camera& cam = world->AddComponent<plat::Camera>();
  cam.SetMain(true);
  cam.SetOrthographicSize(kCameraHalfHeight);
  cam.SetBackgroundColor(plat::Color::FromBytes(0x23, 0x2B, 0x3F));
  cam.SetCullingMask(~(1u << kUiLayer));
  world->AddComponent<Camera2DPause>();  // the freeze (test key P) holds the camera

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
