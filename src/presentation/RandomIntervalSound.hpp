#pragma once
// An occasional sound: its (non-looping) source plays after a random pause of _intervalRndStart to
// _intervalRndEnd seconds, again and again, and after _plays plays the component switches itself off.
// While the source is inactive the play is skipped and does not count.
#include <limits>

#include "platform/audio/AudioSource.h"
#include "platform/scene/Calls.h"
#include "platform/scene/Component.h"

class RandomIntervalSound : public plat::Component {
 public:
  plat::Ref<plat::AudioSource> _sound;  // looked up on this object when not set
  float _intervalRndStart = 5;
  float _intervalRndEnd = 10;
  int _plays = std::numeric_limits<int>::max();

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  int PlayCount() const { return _played; }

 private:
  void Schedule();
  void Due();

  plat::CallHandle _next;
  int _played = 0;
};
