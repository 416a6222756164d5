/*
 * Plays an animation when its overlay raises the event that matches animationType, and ignores the
 * other event. Play() announces the start and then calls the subclass's PlayAnimation();
 * AnimationComplete() announces the end and is not called by this class itself.
 */
#include "ui/OverlayAnimation.hpp"

#include "platform/audio/AudioSource.h"
#include "platform/scene/Object.h"
#include "ui/Overlay.hpp"
#include "ui/OverlayAnimationHandler.hpp"
#include "ui/UiFields.hpp"

void OverlayAnimation::OnCreate() {
  // The base step comes first because it finds the overlay whose handler is looked up next.
  OverlayEventSubscriber::OnCreate();
  if (!_overlayAnimationHandler)
    if (Overlay* o = overlay.get())
      _overlayAnimationHandler =
          plat::Ref<OverlayAnimationHandler>(o->object().GetComponent<OverlayAnimationHandler>());
  if (OverlayAnimationHandler* handler = _overlayAnimationHandler.get()) handler->AddAnimation(*this);
}

void OverlayAnimation::Open() {
  if (animationType == AnimationType::OPEN) Play();
}

void OverlayAnimation::Close() {
  if (animationType == AnimationType::CLOSE) Play();
}

void OverlayAnimation::Play() {
  // The start is announced first, so an animation that ends at once still reports its start before
  // its completion.
  AnimationStarted();
  PlayAnimation();
}

void OverlayAnimation::AnimationStarted() {
  if (plat::AudioSource* sound = _sound.get()) sound->Play();
  OnAnimationStarted.Raise(*this);
}

void OverlayAnimation::AnimationComplete() { OnAnimationComplete.Raise(*this); }

void OverlayAnimation::ReadFields(const plat::FieldReader& r) {
  OverlayEventSubscriber::ReadFields(r);
  UiFields::ReadChoice(r, "animationType",
                       std::array<std::pair<std::string_view, AnimationType>, 2>{
                           {{"OPEN", AnimationType::OPEN}, {"CLOSE", AnimationType::CLOSE}}},
                       animationType);
  r.ReadRef("_overlayAnimationHandler", _overlayAnimationHandler);
  r.ReadRef("_sound", _sound);
}
