#pragma once
// The button at the top of the screen: the pause button while a run is live, the settings button
// otherwise. Its icon follows the run's events.
#include "platform/core/Handle.h"
#include "platform/render/Sprite.h"
#include "ui/UIButton.hpp"

class GameManager;
namespace plat {
class FieldReader;
class Image;
}  // namespace plat

class TopContextButton : public UIButton {
 public:
  enum class ButtonMode { PAUSE = 0, SETTINGS = 1 };

  plat::SpritePtr settingsIcon, pauseIcon, playIcon;
  plat::Ref<plat::Image> _iconImage;
  plat::Ref<GameManager> _gameManager;  // the scene's when not set

  // The button's fields, settingsIcon, pauseIcon, playIcon {"asset": sprite}; _iconImage, _gameManager {"ref"}.
  void ReadFields(const plat::FieldReader& r) override;

  void OnCreate() override;
  void OnDestroy() override;

  void ClickAction() override;
  void SetMode(ButtonMode mode);
  ButtonMode Mode() const { return _currentButtonMode; }

 private:
  void PauseMode() { SetMode(ButtonMode::PAUSE); }
  void SettingsMode() { SetMode(ButtonMode::SETTINGS); }
  void OpenSettings();

  ButtonMode _currentButtonMode = ButtonMode::SETTINGS;
};
