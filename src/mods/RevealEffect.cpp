/*
 * Schedules its own object's destruction at start, so duration must be set before then.
 */
#include "mods/RevealEffect.hpp"

#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"

void RevealEffect::OnStart() { plat::Engine::Current().Destroy(&object(), duration); }

void RevealEffect::ReadFields(const plat::FieldReader& r) { r.Read("duration", duration); }
