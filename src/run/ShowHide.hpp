#pragma once
// A scene thing that follows the interface state like a HUD element, with its own way of showing and
// hiding (the base does nothing; SpriteFadeInAndOut fades a sprite).
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "run/UIState.hpp"

class StateController;

namespace plat {
class FieldReader;
}

class ShowHide : public plat::Component {
 public:
  UIState showWhen = UIState::NONE;

  // showWhen, the states joined by '|' ("IN_GAME|PAUSED").
  void ReadFields(const plat::FieldReader& r);

  void OnStart() override;
  void OnDestroy() override;
  void OnStateChange(UIState state);

  // Virtual operations, in slot order.
  virtual void Show() {}
  virtual void Hide() {}

 private:
  plat::Ref<StateController> _stateController;
};
