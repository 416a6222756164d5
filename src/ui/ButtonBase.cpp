/*
 * Gathers the object's ButtonComponents and turns presses, clicks and changes of look into events
 * they subscribe to. A click asks CanClick(), which polls the components until one refuses, then
 * writes a trace entry and raises the allowed or the denied event.
 */
#include "ui/ButtonBase.hpp"

#include <algorithm>

#include "frame/Trace.hpp"
#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "ui/ButtonComponent.hpp"

void ButtonBase::OnCreate() {
  for (ButtonComponent* c : object().GetComponents<ButtonComponent>()) RegisterComponent(*c);
}

void ButtonBase::RegisterComponent(ButtonComponent& component) {
  const plat::Ref<ButtonComponent> ref(&component);
  // A component can arrive twice, from OnCreate here and from its own. The list takes it once, and
  // Prepare() subscribes with SubscribeOnce.
  if (std::find(_components.begin(), _components.end(), ref) == _components.end()) _components.push_back(ref);
  component.Prepare();
}

void ButtonBase::Pressed() { OnPressed.Raise(); }

void ButtonBase::Released() { OnReleased.Raise(); }

bool ButtonBase::CanClick() {
  if (!_active) {
    _refusal = "interactable off";
    return false;
  }
  std::erase_if(_components, [](const plat::Ref<ButtonComponent>& c) { return c.get() == nullptr; });
  // A copy: a veto may add or remove components.
  const std::vector<plat::Ref<ButtonComponent>> components = _components;
  // Each reference is read again in its turn, since an earlier veto may have destroyed a later
  // component.
  for (const plat::Ref<ButtonComponent>& c : components)
    if (ButtonComponent* live = c.get(); live && !live->AllowClick()) {
      _refusal = "vetoed by " + live->TypeName();
      return false;
    }
  return true;
}

void ButtonBase::Click() {
  const plat::Ref<ButtonBase> self(this);
  // A subclass's CanClick() cannot set this private text, so without the reset its refusal would
  // be traced with an older reason.
  _refusal.clear();
  const bool allowed = CanClick();
  nlohmann::json line = {{"button", object().name()}, {"allowed", allowed}};
  // A refusal of the button's own rule (a purchase it cannot afford, a screen in the wrong state).
  if (!allowed) line["why"] = _refusal.empty() ? "refused by " + TypeName() : _refusal;
  Trace::Write("ButtonClick", std::move(line));
  if (allowed) {
    OnClickAllowed.Raise();
    // A listener may have destroyed the button (a screen closing itself).
    if (self) ClickAction();
  } else {
    OnClickDenied.Raise();
  }
}

void ButtonBase::SetVisuallyDisabled() {
  plat::Log::Info("SetVisuallyDisabled " + object().name());
  _visuallyEnabled = false;
  OnVisuallyDisabled.Raise();
}

void ButtonBase::SetVisuallyEnabled() {
  _visuallyEnabled = true;
  OnVisuallyEnabled.Raise();
}

void ButtonBase::Disable() {
  // A repeated call raises no event, and a look that was changed alone stays as it is.
  if (!_active) return;
  _active = false;
  SetVisuallyDisabled();
}

void ButtonBase::Enable() {
  if (_active) return;
  // Set before the event is raised: ButtonAttention tests IsEnabled() in its handler and would
  // otherwise not start.
  _active = true;
  SetVisuallyEnabled();
}

void ButtonBase::ReadFields(const plat::FieldReader& r) {
  r.Read("_active", _active);
  r.Read("_visuallyEnabled", _visuallyEnabled);
}
