#pragma once
// A piece of the screen that is there only in some interface states: shown while the state has no
// bit outside showWhen, hidden otherwise.
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "run/UIState.hpp"

class StateController;
class UIShowHideAnimation;

namespace plat {
class FieldReader;
}

class HUDElement : public plat::Component {
 public:
  plat::Ref<UIShowHideAnimation> showHideAnimation;  // looked up on this object when not set
  UIState showWhen = UIState::NONE;

  // showHideAnimation {"ref"}; showWhen, the states joined by '|' ("IN_GAME|PAUSED").
  void ReadFields(const plat::FieldReader& r);

  void OnStart() override;
  void OnDestroy() override;
  void OnStateChange(UIState state);

 private:
  plat::Ref<StateController> _stateController;
};
