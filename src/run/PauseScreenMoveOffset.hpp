#pragma once
// Slides its object when the run pauses.
#include "platform/core/Handle.h"
#include "run/DeadMoveOffset.hpp"

class GameManager;

class PauseScreenMoveOffset : public DeadMoveOffset {
 public:
  plat::Ref<GameManager> _gameManager;

  // DeadMoveOffset's fields, _gameManager {"ref"}.
  void ReadFields(const plat::FieldReader& r) override;

 protected:
  void Subscribe() override;
  void Unsubscribe() override;
};
