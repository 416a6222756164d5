/*
 * Shows the text on the snake's death and then polls input on each update until a press reloads
 * the active scene. _diedAt holds the time of death and also arms the polling: below zero means no
 * death is waiting for an answer.
 */
#include "run/GameOverPrompt.hpp"

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "snake/SnakeMover.hpp"

void GameOverPrompt::OnStart() {
  if (plat::Object* t = text.get()) t->SetActive(false);
  if (SnakeMover* mover = plat::FindFirst<SnakeMover>()) mover->OnDie.Subscribe(this, &GameOverPrompt::OnSnakeDied);
}

void GameOverPrompt::OnDestroy() {
  if (SnakeMover* mover = plat::FindFirst<SnakeMover>()) mover->OnDie.Unsubscribe(this, &GameOverPrompt::OnSnakeDied);
}

void GameOverPrompt::OnSnakeDied(HitableElement*) {
  _diedAt = plat::Time().realTimeSinceStart;
  if (plat::Object* t = text.get()) t->SetActive(true);
}

void GameOverPrompt::OnUpdate() {
  if (_diedAt < 0 || plat::Time().realTimeSinceStart - _diedAt < kIgnoreInputSeconds) return;
  bool pressed = plat::PrimaryDown();
  for (int k = 1; k < static_cast<int>(plat::Key::Count) && !pressed; ++k)
    pressed = plat::KeyDown(static_cast<plat::Key>(k));
  if (!pressed) return;
  // Disarmed before loading, so further updates in this scene can't ask for a second reload.
  _diedAt = -1;
  plat::Engine& engine = plat::Engine::Current();
  engine.LoadScene(engine.ActiveScene().name, plat::LoadMode::Single);
}
