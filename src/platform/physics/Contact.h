#pragma once
// What a contact callback receives. The other side's tag and layer are copies taken at the pass, so
// an end caused by a destroy can still be told apart (the handles then read as absent).
#include <string>

#include "platform/core/Handle.h"
#include "platform/physics/TriggerArea.h"
#include "platform/scene/Object.h"

namespace plat {

struct Contact {
  Ref<TriggerArea> self, other;
  ObjectRef otherObject;
  std::string otherTag;
  int otherLayer = 0;
};

}  // namespace plat
