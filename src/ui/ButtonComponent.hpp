#pragma once
// Behaviour shared by many buttons (sounds, analytics, click feedback, vetoes), added next to a
// button. Prepare() hooks the component's handlers to the button's events; AllowClick() lets it veto
// a click, which then counts as denied. A component added after its button was created prepares
// itself.
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace plat {
class FieldReader;
}

class ButtonBase;

class ButtonComponent : public plat::Component {
 public:
  plat::Ref<ButtonBase> _buttonBase;  // looked up on this object when not set

  void OnCreate() override;
  void OnDestroy() override;

  // Virtual operations, in slot order.
  virtual void Prepare();
  virtual void VisuallyEnabled() {}
  virtual void VisuallyDisabled() {}
  virtual void ClickAllowed() {}
  virtual void ClickDenied() {}
  virtual void OnPressed() {}
  virtual void OnReleased() {}
  virtual bool AllowClick() { return true; }

  ButtonBase* GetButtonBase();
  // The settings a template file authors, by member name; a subclass reads its base's first.
  virtual void ReadFields(const plat::FieldReader& r);

 protected:
  ButtonComponent() = default;
  // Stops listening to the button's six events.
  void Unprepare();
};
