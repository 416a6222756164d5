#pragma once
// Counts an overlay's running open and close animations and reports when each kind is done, so the
// overlay is destroyed when the last of several close animations completes.
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "ui/OverlayComponent.hpp"

class OverlayAnimation;

class OverlayAnimationHandler : public OverlayComponent {
 public:
  std::vector<plat::Ref<OverlayAnimation>> _animations;
  int _currentOpenAnimations = 0;
  int _currentCloseAnimations = 0;
  plat::Event<> OnCloseAnimationsDone;
  plat::Event<> OnOpenAnimationsDone;

  void OnDestroy() override;
  // Once per animation.
  void AddAnimation(OverlayAnimation& animation);
  void AnimationStarted(OverlayAnimation& animation);
  void AnimationComplete(OverlayAnimation& animation);
};
