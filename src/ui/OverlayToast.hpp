#pragma once
// A short, non-modal message that shows itself when it starts, hides itself when closed, and is
// destroyed once hidden (raising OnToastDestroy). The ToastManager merges a second toast of the same
// class into a visible one: the shown toast takes the new content and restarts.
#include <string_view>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace plat {
class FieldReader;
}

class UIAnimationController;

class OverlayToast : public plat::Component {
 public:
  static constexpr float SECONDS_PER_WORD = 0.3f;

  plat::Event<OverlayToast&> OnToastDestroy;
  plat::Ref<UIAnimationController> animationController;  // this object's when not set

  void OnStart() override;
  void OnDestroy() override;

  // Virtual operations, in slot order.
  virtual void Open();
  // Restarts the toast; one that is already hiding shows again.
  virtual void Reset();
  virtual void ResetAnimation() = 0;
  virtual void UpdateContent(OverlayToast& toast) = 0;

  void Close();
  bool IsClosing() const { return _closing; }
  // Words (pieces between spaces, carriage returns and line feeds; empty pieces not counted) x 0.3 s.
  static float GetReadTimeForString(std::string_view sentence);
  void DestroyToast();
  // The settings a template file authors, by member name; a subclass reads its base's first.
  virtual void ReadFields(const plat::FieldReader& r);

 protected:
  OverlayToast() = default;
  UIAnimationController* Controller();

 private:
  bool _closing = false;
};
