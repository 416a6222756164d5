/*
 * Carries a toast from its first show to its destruction through a UIAnimationController. Starting
 * subscribes DestroyToast to the controller's OnHidden and then opens, closing starts the hide,
 * and the hidden report destroys the object. The _closing flag tells a running hide from a visible
 * toast: Close does nothing while it is set, and Reset does nothing unless it is.
 */
#include "ui/OverlayToast.hpp"

#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "ui/UIAnimationController.hpp"

UIAnimationController* OverlayToast::Controller() {
  if (!animationController)
    animationController = plat::Ref<UIAnimationController>(object().GetComponent<UIAnimationController>());
  return animationController.get();
}

void OverlayToast::OnStart() {
  if (UIAnimationController* c = Controller()) c->OnHidden.SubscribeOnce(this, &OverlayToast::DestroyToast);
  Open();
}

void OverlayToast::OnDestroy() {
  OnToastDestroy.Raise(*this);
  if (UIAnimationController* c = animationController.PeekUntilReleased())
    c->OnHidden.Unsubscribe(this, &OverlayToast::DestroyToast);
}

void OverlayToast::Open() {
  _closing = false;
  if (UIAnimationController* c = Controller()) c->Show(false);
}

void OverlayToast::Reset() {
  if (!_closing) return;
  // A new Show cancels the pending hide, so the toast is not destroyed under the new message.
  _closing = false;
  if (UIAnimationController* c = Controller()) c->Show(false);
}

void OverlayToast::Close() {
  if (_closing) return;
  _closing = true;
  // Without a controller there is no hidden report to wait for, so the toast is destroyed
  // directly.
  if (UIAnimationController* c = Controller())
    c->Hide(false);
  else
    DestroyToast();
}

void OverlayToast::DestroyToast() { plat::Destroy(&object()); }

float OverlayToast::GetReadTimeForString(std::string_view sentence) {
  int words = 0;
  bool inWord = false;
  // A word is counted at its first character, so runs of separators add nothing: "not  enough
  // gems" gives 3 words and 0.9 s, an empty string 0. A tab does not separate.
  for (char c : sentence) {
    const bool separator = c == ' ' || c == '\r' || c == '\n';
    if (!separator && !inWord) ++words;
    inWord = !separator;
  }
  return static_cast<float>(words) * SECONDS_PER_WORD;
}

void OverlayToast::ReadFields(const plat::FieldReader& r) { r.ReadRef("animationController", animationController); }
