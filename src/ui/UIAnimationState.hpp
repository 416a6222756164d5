#pragma once
// One entry of a UIAnimationStateHandler: an element and whether the state shows or hides it.
#include "platform/core/Handle.h"

class UIShowHideAnimation;

class UIAnimationState {
 public:
  enum class ShowOrHide { Show = 0, Hide = 1 };

  plat::Ref<UIShowHideAnimation> showHideAnimation;
  ShowOrHide showOrHide = ShowOrHide::Show;
};
