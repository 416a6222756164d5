#pragma once
// The studio splash: reveals the logo, plays its sound, fades out, and meanwhile preloads the scene
// it hands over to, letting that load activate only once the fade is done.
#include <string>
#include <vector>

#include "frame/LevelInfo.hpp"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace plat {
class Animator;
class AudioSource;
class SpriteRenderer;
}  // namespace plat

class QuillfenLogo : public plat::Component {
 public:
  static constexpr float kRevealAt = 1.0f;
  static constexpr float kSoundAt = 1.15f;
  static constexpr float kFadeAt = 3.5f;
  static constexpr float kFadeSeconds = 0.2f;

  LevelInfo _scene;
  plat::Ref<plat::Animator> _animator;
  plat::Ref<plat::SpriteRenderer> _image;  // the splash picture that fades out
  plat::Ref<plat::AudioSource> _sound;     // optional
  bool _useLastLoadedScene = false;
  bool _autoRemove = true;
  bool _allowRedirect = false;
  // Scenes a stored "last loaded scene" may send the splash to; anything else goes to _scene.
  std::vector<std::string> _allowedRedirects{"game"};

  void OnStart() override;
  void Remove();
  std::string GetRedirectToScene() const;
  void AllowRedirect() { _allowRedirect = true; }

 private:
  plat::Task Redirect(std::string sceneName);
};
