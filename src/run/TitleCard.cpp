/*
 * Ties the card to the snake's moves through a one-shot subscription: start and Show arm it, the
 * first move uses it up and hides the card, and Hide or destruction disarms it.
 */
#include "run/TitleCard.hpp"

#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "snake/SnakeMover.hpp"
#include "ui/UIAnimationController.hpp"

UIAnimationController* TitleCard::Controller() {
  if (_controller.IsEmpty())
    _controller = plat::Ref<UIAnimationController>(object().GetComponent<UIAnimationController>());
  return _controller.get();
}

void TitleCard::OnStart() {
  if (_snakeMover.IsEmpty()) _snakeMover = plat::Ref<SnakeMover>(plat::FindFirst<SnakeMover>());
  Listen();
}

void TitleCard::OnDestroy() { StopListening(); }

void TitleCard::Listen() {
  if (SnakeMover* mover = _snakeMover.get())
    mover->OnNewMoveStarted.SubscribeOnce(this, &TitleCard::OnSnakeStartedMoving);
}

void TitleCard::StopListening() {
  if (SnakeMover* mover = _snakeMover.get())
    mover->OnNewMoveStarted.Unsubscribe(this, &TitleCard::OnSnakeStartedMoving);
}

// Every move raises OnNewMoveStarted; only the first of a run hides the card.
void TitleCard::OnSnakeStartedMoving() { Hide(); }

void TitleCard::Hide() {
  // Hide can also be called directly, with the subscription still waiting; dropping it keeps the
  // next move from hiding the card a second time.
  StopListening();
  if (UIAnimationController* c = Controller()) c->Hide(false);
}

void TitleCard::Show() {
  if (UIAnimationController* c = Controller()) c->Show(false);
  // The last subscription was spent or dropped by Hide, so a new one is needed.
  Listen();
}
