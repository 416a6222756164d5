/*
 * Keeps one button in one of two modes and lets the mode decide both the icon and the click.
 * Start, resume and revive events of the game select pause; end and pause events select settings.
 * A click never changes the mode itself: it asks the game to pause, and the resulting event
 * switches the button.
 */
#include "run/TopContextButton.hpp"

#include "platform/scene/Assets.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/ui/Image.h"
#include "run/GameManager.hpp"
#include "ui/OverlayManager.hpp"
#include "ui/SettingsOverlay.hpp"

void TopContextButton::OnCreate() {
  UIButton::OnCreate();
  // Set before the manager is looked up, so a scene without one still gets a working settings
  // button.
  SetMode(ButtonMode::SETTINGS);
  if (!_gameManager) _gameManager = plat::Ref<GameManager>(GameManager::script());
  GameManager* run = _gameManager.get();
  if (!run) return;
  run->OnGameStarted.Subscribe(this, &TopContextButton::PauseMode);
  run->OnGameResumed.Subscribe(this, &TopContextButton::PauseMode);
  run->OnRevive.Subscribe(this, &TopContextButton::PauseMode);
  run->OnGameEnded.Subscribe(this, &TopContextButton::SettingsMode);
  run->OnGamePaused.Subscribe(this, &TopContextButton::SettingsMode);
}

void TopContextButton::OnDestroy() {
  GameManager* run = _gameManager.PeekUntilReleased();
  if (!run) return;
  run->OnGameStarted.Unsubscribe(this, &TopContextButton::PauseMode);
  run->OnGameResumed.Unsubscribe(this, &TopContextButton::PauseMode);
  run->OnRevive.Unsubscribe(this, &TopContextButton::PauseMode);
  run->OnGameEnded.Unsubscribe(this, &TopContextButton::SettingsMode);
  run->OnGamePaused.Unsubscribe(this, &TopContextButton::SettingsMode);
}

void TopContextButton::SetMode(ButtonMode mode) {
  // Stored ahead of the icon check, because clicks depend on the mode even when there is no image.
  _currentButtonMode = mode;
  plat::Image* icon = _iconImage.get();
  if (!icon) return;
  icon->SetSprite(mode == ButtonMode::PAUSE ? pauseIcon : settingsIcon);
  // The size comes from the sprite, so this has to follow SetSprite; the two icons may differ in
  // size.
  icon->SetNativeSize();
}

void TopContextButton::ClickAction() {
  if (_currentButtonMode == ButtonMode::PAUSE) {
    if (GameManager* run = _gameManager.get()) run->PauseGame();
    return;
  }
  OpenSettings();
}

void TopContextButton::OpenSettings() {
  OverlayManager* overlays = OverlayManager::script();
  // An overlay that is already on screen makes the click do nothing, as does a scene without a
  // manager.
  if (!overlays || overlays->HasVisibleOverlayOfType<SettingsOverlay>()) return;
  // One waiting behind another overlay counts too: a second click must not queue a second one.
  for (const Overlay* queued : overlays->QueuedOverlays())
    if (queued->TypeName() == plat::TypeNameOf<SettingsOverlay>()) return;
  overlays->CreateAndAddOverlay<SettingsOverlay>(true);
}

void TopContextButton::ReadFields(const plat::FieldReader& r) {
  UIButton::ReadFields(r);
  plat::ReadSprite(r, "settingsIcon", settingsIcon);
  plat::ReadSprite(r, "pauseIcon", pauseIcon);
  plat::ReadSprite(r, "playIcon", playIcon);
  r.ReadRef("_iconImage", _iconImage);
  r.ReadRef("_gameManager", _gameManager);
}
