#pragma once
// A column of children, top to bottom (see LayoutGroup).
#include "platform/ui/LayoutGroup.h"

namespace plat {

class VerticalLayout : public LayoutGroup {
 public:
  VerticalLayout() : LayoutGroup(true) {}
};

}  // namespace plat
