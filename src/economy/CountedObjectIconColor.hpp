#pragma once
// Tints its object's graphic with a counted object's icon colour.
#include "platform/scene/Component.h"

class CountedObject;

class CountedObjectIconColor : public plat::Component {
 public:
  CountedObject* countedObject = nullptr;

  void OnCreate() override;
};
