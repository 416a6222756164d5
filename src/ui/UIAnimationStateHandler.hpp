#pragma once
// Puts a screen into one state: shows some elements and hides others, staggered in list order, and
// reports OnActivated once all of them are done (at once for an empty list).
#include <vector>

#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "ui/UIAnimationState.hpp"

namespace plat {
class FieldReader;
}

class UIAnimationStateHandler : public plat::Component {
 public:
  std::vector<UIAnimationState> uiAnimationStates;
  plat::Event<> OnActivated;
  bool activateOnStart = true;
  int _animations = 0;
  int _animationsDone = 0;
  float staggerTime = 0;
  bool _debug = false;

  // With activateOnStart: an instant Activate.
  void OnStart() override;

  void Activate(bool instant = false);
  void AnimationDone();
  void AddAnimationState(UIAnimationState state);
  // Removes the first state of this element.
  void RemoveAnimation(UIShowHideAnimation* animation);
  int AnimationStatesCount() const { return static_cast<int>(uiAnimationStates.size()); }
  // Authored fields. "uiAnimationStates": [{"showHideAnimation": ref, "showOrHide": "Show" | "Hide"}].
  void ReadFields(const plat::FieldReader& r);
};
