#pragma once
// In-run interface that steps aside while the run stands still: hidden when the run ends or pauses,
// shown again when it resumes or the snake is revived.
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

class GameManager;
class UIAnimationController;

namespace plat {
class FieldReader;
}

class AnimateOnDead : public plat::Component {
 public:
  plat::Ref<UIAnimationController> _animationController;  // looked up on this object when not set

  // _animationController {"ref"}.
  void ReadFields(const plat::FieldReader& r);

  void OnCreate() override;
  void OnDestroy() override;

  void Hide();
  void Show();

 private:
  UIAnimationController* Controller();
  plat::Ref<GameManager> _gameManager;
};
