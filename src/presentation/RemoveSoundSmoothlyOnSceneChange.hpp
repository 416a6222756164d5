#pragma once
// Lets a sound ring on across a scene change and fade away in the next scene: when its scene starts
// the object leaves its parent and is kept across scenes; at the next scene switch its source fades to
// silence over _fadeTime along _curve, and the object is removed.
#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/core/HermiteCurve.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

class RemoveSoundSmoothlyOnSceneChange : public plat::Component {
 public:
  plat::Ref<plat::AudioSource> _sound;  // looked up on this object when not set
  float _fadeTime = 2.5f;
  std::shared_ptr<const plat::HermiteCurve> _curve;  // none: linear
  bool _isFadingOut = false;
  bool _hasStartRun = false;

  void OnStart() override;

 private:
  void SceneLoaded(plat::SceneInfo scene, plat::LoadMode mode);
};
