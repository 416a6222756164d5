#pragma once
// Plays one of several variations of an effect, in turn or chosen at random, at a random pitch. In
// move-to-root mode a copy plays on an object of its own that outlives scene loads and removes itself
// when the sound has finished, so the sound survives its owner.
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

class RandomSound : public plat::Component {
 public:
  std::vector<plat::Ref<plat::AudioSource>> _sounds;
  bool _sequence = false;  // in turn instead of at random
  float _pitchMin = 1;
  float _pitchMax = 1;
  unsigned _plays = 0;

  // The source played (the copy in move-to-root mode), or none without sources. Draws from the engine
  // generator: the index (unless _sequence), then the pitch. `volume` is not used: the mix is the
  // mixer's.
  plat::AudioSource* Play(bool moveToRootMode = false, float pitchIncrement = 0, float volume = 1);
  plat::AudioSource* PlayAndMoveToRoot();
};
