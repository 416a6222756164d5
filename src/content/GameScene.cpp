#include "content/Content.hpp"
#include "content/ControlSchemesContent.hpp"
#include "content/CursesContent.hpp"
#include "content/EconomyContent.hpp"
#include "content/LevelContent.hpp"
#include "content/ModsContent.hpp"
#include "content/PickupContent.hpp"
#include "content/RoomContent.hpp"
#include "content/RunContent.hpp"
#include "content/SnakeContent.hpp"
#include "content/SoundContent.hpp"
#include "content/TailContent.hpp"
#include "content/UiContent.hpp"
#include "frame/Layers.hpp"
#include "frame/ManagerHandler.hpp"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "run/GameManager.hpp"
#include "snake/SchemeSwitchKey.hpp"
#include "ui/KeyboardFocus.hpp"

namespace content {

// The game scene: the run's references, the world camera, the interface camera and the run.
void BuildGameScene() {
  ManagerHandler& handler = plat::CreateObject("ManagerHandler")->AddComponent<ManagerHandler>();

  plat::ObjectRef controls = plat::CreateObject("ControlSchemes");
  AddControlSchemes(*controls);
  controls->AddComponent<SchemeSwitchKey>();

  AddSound(*plat::CreateObject("Sound"));
  // The rooms, the level manager and the camera target carrying the main camera.
  AddLevel(*plat::CreateObject("Level"));
  AddSnakeHead();
  AddSnakeTail();
  // The run's power-ups, which ride on the tail.
  AddCharacterMods(*plat::CreateObject("CharacterMods"));
  // The rooms' curses and the world effects they put on.
  AddCurses(*plat::CreateObject("Curses"));

  plat::ObjectRef ui = plat::CreateObject(Layers::kInterfaceCamera);
  ui->SetLayer(Layers::kUiLayer);
  plat::Camera& uiCam = ui->AddComponent<plat::Camera>();
  uiCam.SetDepth(1);
  uiCam.SetClearsBackground(false);
  uiCam.SetCullingMask(Layers::Mask(Layers::kUiLayer));
  AddTitleCard(*ui);
  // The game manager, the interface states, the top of the screen with its pause / settings button,
  // and the end-of-run and pause screens.
  AddRun(*ui);
  handler.gameManager = plat::Ref<GameManager>(GameManager::script());
  AddScoreDisplays(*ui);
  // Return, Space, Escape, Tab and the arrows on the interface's buttons (after the pause key).
  ui->AddComponent<KeyboardFocus>();
}

}  // namespace content
