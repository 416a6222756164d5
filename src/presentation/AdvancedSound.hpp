#pragma once
// A source that reports when it has finished. "Finished" means stopped and not paused: a sound held by
// the freeze is paused, never finished.
#include "platform/audio/AudioSource.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"

class AdvancedSound : public plat::Component {
 public:
  plat::Ref<plat::AudioSource> _sound;  // looked up on this object when not set

  plat::Event<AdvancedSound*> onSoundDone;       // the sound finished (it is stopped and rewound)
  plat::Event<AdvancedSound*> onSoundDestroyed;  // this component is being destroyed

  // Starts the source and watches it every frame until it has finished.
  void Play();
  plat::AudioSource* GetSound();

  void OnUpdate() override;
  void OnDestroy() override;

 protected:
  // After onSoundDone.
  virtual void SoundDone() {}

 private:
  bool _watching = false;
};
