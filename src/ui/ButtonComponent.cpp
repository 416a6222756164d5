/*
 * Connects a component to its button by subscribing its handlers to the button's events. Either
 * may be created first: the button collects the components it finds, and a later component
 * registers itself, both ending in Prepare(). OnDestroy removes the subscriptions, so a subclass
 * that overrides it must call this one, as ButtonAttention does.
 */
#include "ui/ButtonComponent.hpp"

#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "ui/ButtonBase.hpp"

ButtonBase* ButtonComponent::GetButtonBase() {
  // An authored or already found button is kept; a failed search is repeated on the next call.
  if (!_buttonBase) _buttonBase = plat::Ref<ButtonBase>(object().GetComponent<ButtonBase>());
  return _buttonBase.get();
}

void ButtonComponent::OnCreate() {
  // The button collects the components it finds when it is created; one added later joins here.
  ButtonBase* button = GetButtonBase();
  if (button && button->HasCreated()) button->RegisterComponent(*this);
}

void ButtonComponent::Prepare() {
  ButtonBase* button = GetButtonBase();
  if (!button) return;
  // Once each: the button may prepare a component that has already joined on its own.
  button->OnClickAllowed.SubscribeOnce(this, &ButtonComponent::ClickAllowed);
  button->OnClickDenied.SubscribeOnce(this, &ButtonComponent::ClickDenied);
  // A pointer to a virtual method calls the override, so ButtonAttention's own VisuallyEnabled()
  // runs here.
  button->OnVisuallyEnabled.SubscribeOnce(this, &ButtonComponent::VisuallyEnabled);
  button->OnVisuallyDisabled.SubscribeOnce(this, &ButtonComponent::VisuallyDisabled);
  button->OnPressed.SubscribeOnce(this, &ButtonComponent::OnPressed);
  button->OnReleased.SubscribeOnce(this, &ButtonComponent::OnReleased);
}

void ButtonComponent::Unprepare() {
  // Uses the stored reference rather than GetButtonBase(), which could start a search during
  // destruction.
  ButtonBase* button = _buttonBase.PeekUntilReleased();
  if (!button) return;
  // Must match Prepare() line for line: an event added there needs its removal here.
  button->OnClickAllowed.Unsubscribe(this, &ButtonComponent::ClickAllowed);
  button->OnClickDenied.Unsubscribe(this, &ButtonComponent::ClickDenied);
  button->OnVisuallyEnabled.Unsubscribe(this, &ButtonComponent::VisuallyEnabled);
  button->OnVisuallyDisabled.Unsubscribe(this, &ButtonComponent::VisuallyDisabled);
  button->OnPressed.Unsubscribe(this, &ButtonComponent::OnPressed);
  button->OnReleased.Unsubscribe(this, &ButtonComponent::OnReleased);
}

void ButtonComponent::OnDestroy() { Unprepare(); }

void ButtonComponent::ReadFields(const plat::FieldReader& r) { r.ReadRef("_buttonBase", _buttonBase); }
