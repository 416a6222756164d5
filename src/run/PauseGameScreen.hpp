#pragma once
// The pause screen: it shows its controller when its scene starts and, when the run resumes, hides
// and removes itself once the controller reports hidden.
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

class GameManager;
class UIAnimationController;

namespace plat {
class FieldReader;
}

class PauseGameScreen : public plat::Component {
 public:
  plat::Ref<UIAnimationController> animationController;

  // animationController {"ref"}.
  void ReadFields(const plat::FieldReader& r);

  void OnStart() override;
  void OnDestroy() override;

  void GameResumed();
  void InstantHide();

 private:
  void Hidden();
  plat::Ref<GameManager> _gameManager;
};
