#include "presentation/AudioToggleButton.hpp"

#include "presentation/SoundManager.hpp"

namespace {

void Show(plat::Image* image, const plat::SpritePtr& sprite) {
  if (!image) return;
  image->SetSprite(sprite);
  image->SetNativeSize();
}

}  // namespace

void AudioToggleButton::OnStart() {
  if (SoundManager* manager = SoundManager::script()) _isOn = !manager->IsMuted();
  UIToggleButton::OnStart();
}

void AudioToggleButton::SetVisualOn() { Show(image.get(), onGraphic); }

void AudioToggleButton::SetVisualOff() { Show(image.get(), offGraphic); }

void AudioToggleButton::OnAction() {
  if (SoundManager* manager = SoundManager::script()) manager->UnmuteSounds(false);
}

void AudioToggleButton::OffAction() {
  if (SoundManager* manager = SoundManager::script()) manager->MuteSounds(false);
}
