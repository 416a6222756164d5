/*
 * OnStart detaches the object and subscribes SceneLoaded; the first single-mode load after that
 * starts one fade, and the end of the fade destroys the object. The _isFadingOut flag and the
 * unsubscribe both keep a later load from starting a second fade.
 */
#include "presentation/RemoveSoundSmoothlyOnSceneChange.hpp"

#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"

void RemoveSoundSmoothlyOnSceneChange::OnStart() {
  _hasStartRun = true;
  if (_sound.IsEmpty()) _sound = plat::Ref<plat::AudioSource>(object().GetComponent<plat::AudioSource>());
  object().SetParent(nullptr);
  plat::KeepAcrossScenes(&object());
  plat::Engine::Current().OnSceneLoaded().Subscribe(this, &RemoveSoundSmoothlyOnSceneChange::SceneLoaded);
}

void RemoveSoundSmoothlyOnSceneChange::SceneLoaded(plat::SceneInfo, plat::LoadMode mode) {
  // Additive loads change nothing about the scene this sound outlived.
  if (mode != plat::LoadMode::Single || _isFadingOut) return;
  _isFadingOut = true;
  plat::Engine::Current().OnSceneLoaded().Unsubscribe(this, &RemoveSoundSmoothlyOnSceneChange::SceneLoaded);
  plat::AudioSource* source = _sound.get();
  // With no source there is nothing to fade, so the object goes right away.
  if (!source) {
    plat::Destroy(&object());
    return;
  }
  // The tween's callbacks capture handles and test them on each run, because the source or the
  // object may be gone before the fade ends.
  plat::Ref<plat::AudioSource> ref(source);
  plat::ObjectRef self = object().ref();
  plat::TweenBuilder fade = plat::Tweens::Float(
      plat::TweenTarget(source), [ref] { return ref ? ref->volume() : 0.0f; },
      [ref](float v) {
        if (ref) ref->SetVolume(v);
      },
      0, _fadeTime);
  if (_curve && !_curve->empty())
    fade.Curve(_curve);
  else
    fade.Ease(plat::Ease::Linear);
  fade.OnComplete([self] {
    if (plat::Object* o = self.get()) plat::Destroy(o);
  });
}
