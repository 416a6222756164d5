#pragma once
#include "platform/scene/Component.h"

// Entry component of the start-up scene.
class Main : public plat::Component {
 public:
  void OnCreate() override;
  void ProcessAuthentication(bool status);
};
