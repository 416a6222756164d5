#include "presentation/MusicToggleButton.hpp"

#include "presentation/SoundManager.hpp"

namespace {

void Show(plat::Image* image, const plat::SpritePtr& sprite) {
  if (!image) return;
  image->SetSprite(sprite);
  image->SetNativeSize();
}

}  // namespace

void MusicToggleButton::OnStart() {
  if (SoundManager* manager = SoundManager::script()) _isOn = !manager->IsMusicMuted();
  UIToggleButton::OnStart();
}

void MusicToggleButton::SetVisualOn() { Show(image.get(), onGraphic); }

void MusicToggleButton::SetVisualOff() { Show(image.get(), offGraphic); }

void MusicToggleButton::OnAction() {
  if (SoundManager* manager = SoundManager::script()) manager->UnmuteMusic(false);
}

void MusicToggleButton::OffAction() {
  if (SoundManager* manager = SoundManager::script()) manager->MuteMusic(false);
}
