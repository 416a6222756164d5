#pragma once
// Development key for designers: F5 makes the next curse the curse manager's test curse (after the
// last one, none again), so the next room entered for the first time gets it.
#include "platform/scene/Component.h"

class DevCurseKey : public plat::Component {
 public:
  void OnUpdate() override;
};
