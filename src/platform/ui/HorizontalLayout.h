#pragma once
// A row of children, left to right (see LayoutGroup).
#include "platform/ui/LayoutGroup.h"

namespace plat {

class HorizontalLayout : public LayoutGroup {
 public:
  HorizontalLayout() : LayoutGroup(false) {}
};

}  // namespace plat
