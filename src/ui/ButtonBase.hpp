#pragma once
// The base of every button. A button is active or not (an inactive one refuses every click) and
// looks enabled or not; Disable() and Enable() move both, the look can also change alone.
// Click(): when CanClick() (active, and no component vetoes) it raises OnClickAllowed and runs
// ClickAction(); otherwise it raises OnClickDenied. Concrete buttons only say what a click does.
// Every click is traced ("ButtonClick": the button, allowed, and why not).
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace plat {
class FieldReader;
}

class ButtonComponent;

class ButtonBase : public plat::Component {
 public:
  bool _active = true;
  bool _visuallyEnabled = true;
  plat::Event<> OnClickAllowed;
  plat::Event<> OnClickDenied;
  plat::Event<> OnVisuallyEnabled;
  plat::Event<> OnVisuallyDisabled;
  plat::Event<> OnPressed;
  plat::Event<> OnReleased;
  std::vector<plat::Ref<ButtonComponent>> _components;

  // The set-up: collects the ButtonComponents of the object and prepares each.
  void OnCreate() override;

  // Virtual operations, in slot order (after the set-up).
  virtual void Pressed();
  virtual void Released();
  virtual void ClickAction() = 0;
  virtual bool CanClick();
  virtual void SetVisuallyDisabled();
  virtual void SetVisuallyEnabled();
  virtual void Disable();
  virtual void Enable();

  void Click();
  // For the keyboard focus: the button Return takes on its screen before the player moves the focus,
  // and the one Escape takes (a dialog's close, a screen's decline).
  virtual bool IsDefaultForKeys() const { return false; }
  virtual bool IsBackForKeys() const { return false; }
  bool IsEnabled() const { return _active; }
  bool IsVisuallyEnabled() const { return _visuallyEnabled; }

  // Adds a component to the list (once) and prepares it.
  void RegisterComponent(ButtonComponent& component);
  // The settings a template file authors, by member name; a subclass reads its base's first.
  virtual void ReadFields(const plat::FieldReader& r);

 protected:
  ButtonBase() = default;

 private:
  std::string _refusal;  // why the last CanClick() of this base refused; empty when it did not
};
