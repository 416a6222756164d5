/*
 * Ties a mood on the sound manager to an overlay's opening and closing. Opening pushes an entry
 * owned by this component, and closing or destruction removes it. _applied tells whether a push is
 * still to be taken back, so each is removed once at most.
 */
#include "presentation/OverlayAudioMixingHandler.hpp"

#include "platform/scene/Assets.h"
#include "presentation/AudioGroupState.hpp"
#include "presentation/SoundManager.hpp"
#include "ui/Overlay.hpp"

void OverlayAudioMixingHandler::OnCreate() {
  OverlayComponent::OnCreate();
  // The sound mood of the overlay follows its animations' events.
  if (Overlay* o = overlay.get()) {
    o->onAnimationOpen.SubscribeOnce(this, &OverlayAudioMixingHandler::OverlayOpening);
    o->onAnimationClose.SubscribeOnce(this, &OverlayAudioMixingHandler::OverlayClosing);
  }
  // Read at creation, not at opening, and handed over with each push as the state to return to.
  if (SoundManager* manager = SoundManager::script()) _previousState = manager->GetCurrentGroupSet();
}

void OverlayAudioMixingHandler::OverlayOpening() {
  SoundManager* manager = SoundManager::script();
  if (!manager) return;
  // Set only once a manager is found, so a close without a push does nothing.
  _applied = true;
  manager->PushMoodState(*this, activeGroupState, _previousState);
}

void OverlayAudioMixingHandler::OverlayClosing() {
  if (!_applied) return;
  _applied = false;
  if (SoundManager* manager = SoundManager::script()) manager->RemoveMoodState(*this);
}

void OverlayAudioMixingHandler::OnDestroy() {
  // Not through script(): a manager that is already gone (quitting) is not made again.
  if (_applied && SoundManager::HasInstance())
    if (SoundManager* manager = SoundManager::script()) manager->RemoveMoodState(*this);
  _applied = false;
}

void OverlayAudioMixingHandler::ReadFields(const plat::FieldReader& r) {
  OverlayComponent::ReadFields(r);
  AudioGroupState* state = nullptr;
  if (r.Has("activeGroupState")) {
    // Without the key activeGroupState keeps its value.
    r.ReadAsset("activeGroupState", state);
    activeGroupState = state;
  }
}
