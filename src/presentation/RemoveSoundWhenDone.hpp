#pragma once
// A sound that removes its object once it has finished (sounds moved to the root to outlive their
// owner: a pickup's chime, a death).
#include "presentation/AdvancedSound.hpp"

class RemoveSoundWhenDone : public AdvancedSound {
 protected:
  void SoundDone() override;
};
