#pragma once
#include "platform/scene/Engine.h"

// Keeps its object across scene changes.
class DontDestroy : public plat::Component {
 public:
  void OnCreate() override { plat::KeepAcrossScenes(&object()); }
};
