#pragma once
// Tints its object's graphic with a counted object's icon colour.
#include "platform/scene/Component.h"

class CountedObject;

namespace plat {
class FieldReader;
}

class CountedObjectIconColor : public plat::Component {
 public:
  CountedObject* countedObject = nullptr;

  // countedObject {"asset"}.
  void ReadFields(const plat::FieldReader& r);

  void OnCreate() override;
};
