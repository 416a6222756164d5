#include "frame/QuillfenLogo.hpp"

#include <algorithm>
#include <charconv>

#include "frame/QuillfenLogoLastLoadedScene.hpp"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Calls.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"

namespace {
// std::to_chars ignores the locale and writes the shortest text that reads back as the same float,
// which fits easily in 32 characters.
std::string FormatProgress(float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}
}  // namespace

void QuillfenLogo::OnStart() {
  if (_useLastLoadedScene) {
    plat::ObjectRef o = plat::CreateObject("QuillfenLogoLastLoadedScene");
    o->AddComponent<QuillfenLogoLastLoadedScene>();
  }
  if (!_animator) _animator = plat::Ref<plat::Animator>(object().GetComponent<plat::Animator>());

  plat::Ref<QuillfenLogo> self(this);
  // Each delayed callback holds a Ref and tests it first, because the splash may be destroyed
  // before the call is due.
  plat::Invoke(this, kRevealAt, [self] {
    if (self && self->_animator) self->_animator->SetTrigger("Reveal");
  });
  plat::Invoke(this, kSoundAt, [self] {
    if (self && self->_sound) self->_sound->Play();
  });
  plat::Invoke(this, kFadeAt, [self] {
    if (!self) return;
    plat::SpriteRenderer* image = self->_image.get();
    // Without a picture no fade can complete, so the gate opens here at 3.5 s; with one it opens
    // after the fade, at about 3.7 s.
    if (!image) {
      self->AllowRedirect();
      return;
    }
    plat::Tweens::Fade(image, 0.0f, kFadeSeconds).Ease(plat::Ease::OutSine).OnComplete([self] {
      if (self) self->AllowRedirect();
    });
  });

  if (!_autoRemove) plat::KeepAcrossScenes(&object());
  plat::StartRoutine(*this, Redirect(GetRedirectToScene()));
}

plat::Task QuillfenLogo::Redirect(std::string sceneName) {
  auto op = plat::Engine::Current().LoadSceneAsync(sceneName, plat::LoadMode::Single);
  if (!op) co_return;
  op->allowActivation(false);
  // One line per load, when it is let in (not one per frame of the wait).
  while (!op->isDone()) {
    if (_allowRedirect && !op->activationAllowed()) {
      plat::Log::Info("loader.progress : " + FormatProgress(op->progress()) + ", activating " + sceneName);
      op->allowActivation(true);
      co_return;
    }
    co_await plat::NextFrame{};
  }
}

void QuillfenLogo::Remove() { plat::DestroyNow(&object()); }

// Falls back to _scene.name when the option is off or the stored name fails one of the tests.
std::string QuillfenLogo::GetRedirectToScene() const {
  if (_useLastLoadedScene) {
    const std::string last = QuillfenLogoLastLoadedScene::GetLastLoadedScene();
    // A stored name is only followed to a scene the game has and allows, never back to the splash.
    const bool allowed = std::find(_allowedRedirects.begin(), _allowedRedirects.end(), last) != _allowedRedirects.end();
    if (!last.empty() && allowed && plat::Engine::Current().HasScene(last) &&
        last != plat::Engine::Current().ActiveScene().name)
      return last;
  }
  return _scene.name;
}
