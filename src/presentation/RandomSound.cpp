/*
 * Picks a source and a pitch, then plays either that source or a copy of it on a new object. Both
 * draws come before the two ways part, so the mode does not change what is taken from the
 * generator.
 */
#include "presentation/RandomSound.hpp"

#include "frame/PauseableSound.hpp"
#include "platform/core/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "presentation/RemoveSoundWhenDone.hpp"

plat::AudioSource* RandomSound::Play(bool moveToRootMode, float pitchIncrement, float /*volume*/) {
  if (_sounds.empty()) return nullptr;
  const auto count = static_cast<unsigned>(_sounds.size());
  const unsigned index =
      _sequence ? _plays % count : static_cast<unsigned>(plat::EngineRandom().Range(0, static_cast<int>(count)));
  // Counts even when the chosen entry is empty, so a sequence moves past it: with three entries,
  // four plays take 0, 1, 2, 0.
  ++_plays;
  const float pitch = _pitchMin + (_pitchMax - _pitchMin) * plat::EngineRandom().Value() + pitchIncrement;
  plat::AudioSource* chosen = _sounds[index].get();
  if (!chosen) return nullptr;
  if (!moveToRootMode) {
    chosen->SetPitch(pitch);
    chosen->Play();
    return chosen;
  }
  plat::ObjectRef o = plat::CreateObject(chosen->object().name());
  o->transform().SetPosition(chosen->transform().position());
  plat::KeepAcrossScenes(o.get());
  plat::AudioSource& copy = o->AddComponent<plat::AudioSource>();
  copy.CopySettingsFrom(*chosen);
  // This and the pitch come after CopySettingsFrom, so the copied settings cannot replace them.
  copy.SetPlayOnEnable(false);
  copy.SetPitch(pitch);
  // A sound that the freeze holds keeps being held after it left its object (a collected pickup's).
  if (chosen->object().GetComponent<PauseableSound>())
    o->AddComponent<PauseableSound>()._sound = plat::Ref<plat::AudioSource>(&copy);
  RemoveSoundWhenDone& remover = o->AddComponent<RemoveSoundWhenDone>();
  remover._sound = plat::Ref<plat::AudioSource>(&copy);
  remover.Play();
  return &copy;
}

plat::AudioSource* RandomSound::PlayAndMoveToRoot() { return Play(true, 0, 1); }
