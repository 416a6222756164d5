/*
 * Destroys the owning object when the base sound reports its end.
 */
#include "presentation/RemoveSoundWhenDone.hpp"

#include "platform/scene/Engine.h"

void RemoveSoundWhenDone::SoundDone() { plat::Destroy(&object()); }
