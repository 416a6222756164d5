#pragma once
// One per game scene: the run's main objects, reachable as ManagerHandler::Reference()->field.
#include "frame/TypeReference.hpp"
#include "platform/core/Handle.h"

class ColorGrading;
class CameraTarget;
class GameManager;
class LevelManager;
class LevelModManager;
class Stat;

class ManagerHandler : public TypeReference<ManagerHandler> {
 public:
  plat::Ref<ColorGrading> colorGrading;
  plat::Ref<CameraTarget> cameraTarget;
  plat::Ref<GameManager> gameManager;
  plat::Ref<LevelManager> levelManager;
  plat::Ref<LevelModManager> levelModManager;
  Stat* levelsEntered = nullptr;  // data assets live for the process
  Stat* sameDoorExits = nullptr;
};
