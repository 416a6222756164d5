#pragma once
#include "platform/scene/Component.h"

// Desktop shortcut: F2 switches to the next control scheme and says which, as the settings' button does.
class SchemeSwitchKey : public plat::Component {
 public:
  void OnUpdate() override;
};
