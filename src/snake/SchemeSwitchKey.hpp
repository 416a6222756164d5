#pragma once
#include "platform/scene/Component.h"

// Desktop shortcut until the settings screen exists: F2 switches to the next control scheme.
class SchemeSwitchKey : public plat::Component {
 public:
  void OnUpdate() override;
};
