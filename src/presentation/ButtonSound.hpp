#pragma once
// A button's yes or no sound (the templates the interface settings name): its source at a random pitch
// in [minPitch, maxPitch].
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

namespace plat {
class FieldReader;
}

class ButtonSound : public plat::Component {
 public:
  plat::Ref<plat::AudioSource> _audioSource;  // looked up on this object when not set
  float minPitch = 1;
  float maxPitch = 1;

  void Play();
  void ReadFields(const plat::FieldReader& r);
};
