#pragma once
// Slides its object when the end screen comes up.
#include "platform/core/Handle.h"
#include "run/DeadMoveOffset.hpp"

class StateController;

class EndScreenMoveOffset : public DeadMoveOffset {
 public:
  plat::Ref<StateController> _uiStateController;

  // DeadMoveOffset's fields, _uiStateController {"ref"}.
  void ReadFields(const plat::FieldReader& r) override;

 protected:
  void Subscribe() override;
  void Unsubscribe() override;
};
