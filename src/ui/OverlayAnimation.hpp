#pragma once
// An overlay's open or close animation: it plays when the overlay opens (OPEN) or closes (CLOSE),
// reports its start and completion, and registers with the overlay's animation handler, which waits
// for it before the overlay is destroyed.
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "ui/OverlayEventSubscriber.hpp"

class OverlayAnimationHandler;
namespace plat {
class AudioSource;
}

class OverlayAnimation : public OverlayEventSubscriber {
 public:
  enum class AnimationType { OPEN = 0, CLOSE = 1 };

  AnimationType animationType = AnimationType::OPEN;
  plat::Ref<OverlayAnimationHandler> _overlayAnimationHandler;
  plat::Ref<plat::AudioSource> _sound;  // optional
  plat::Event<OverlayAnimation&> OnAnimationStarted;
  plat::Event<OverlayAnimation&> OnAnimationComplete;

  void OnCreate() override;
  void Open() override;
  void Close() override;

  // Virtual operations added, in slot order.
  virtual void Play();
  virtual void PlayAnimation() = 0;

  // Plays the sound and raises OnAnimationStarted.
  void AnimationStarted();
  void AnimationComplete();
  // Authored fields. "animationType": "OPEN" or "CLOSE".
  void ReadFields(const plat::FieldReader& r) override;

 protected:
  OverlayAnimation() = default;
};
