#pragma once
// The game's title over the idle run: shown through its controller when the scene starts (the
// controller's showOnStart), hidden with an animation when the snake makes its first move.
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

class SnakeMover;
class UIAnimationController;

class TitleCard : public plat::Component {
 public:
  plat::Ref<UIAnimationController> _controller;  // looked up on this object when not set
  plat::Ref<SnakeMover> _snakeMover;             // found in the scene when not set

  void OnStart() override;
  void OnDestroy() override;

  // Shows the card again and waits for the next first move.
  void Show();
  // Hides it (once per Show).
  void Hide();
  void OnSnakeStartedMoving();

 private:
  UIAnimationController* Controller();
  void Listen();
  void StopListening();
};
