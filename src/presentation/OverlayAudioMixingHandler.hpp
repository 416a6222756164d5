#pragma once
// An overlay's mood on the mixer (the settings overlay muffles the music): applied when the overlay's
// opening animation starts (onAnimationOpen) and taken back when its closing animation starts
// (onAnimationClose). Moods of overlays stack, so overlays closing out of order never bring back a
// stale mood; a handler destroyed with its overlay takes its mood back too.
#include "ui/OverlayComponent.hpp"

class AudioGroupState;

class OverlayAudioMixingHandler : public OverlayComponent {
 public:
  const AudioGroupState* activeGroupState = nullptr;
  const AudioGroupState* _previousState = nullptr;  // the mood when the overlay was made

  void OnCreate() override;
  void OnDestroy() override;
  // The overlay's onAnimationOpen and onAnimationClose listeners (subscribed at creation).
  void OverlayOpening();
  void OverlayClosing();
  // Authored fields. "activeGroupState": an AudioGroupState asset.
  void ReadFields(const plat::FieldReader& r) override;

 private:
  bool _applied = false;
};
