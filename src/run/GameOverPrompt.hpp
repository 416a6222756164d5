#pragma once
// Until the run's end screens exist: when the snake dies a plain "Game over" shows, and the next key
// press or tap starts a new run by reloading the scene.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class HitableElement;

class GameOverPrompt : public plat::Component {
 public:
  plat::Ref<plat::Object> text;  // the "Game over" lines, hidden until the snake dies
  // Presses right after the death are the player still steering, not asking to restart.
  static constexpr float kIgnoreInputSeconds = 0.6f;

  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void OnSnakeDied(HitableElement* element);
  double _diedAt = -1;
};
