/*
 * Shows the active control scheme's name on a button and switches to the next scheme when clicked.
 * The click only asks ControlSchemes to advance. The label is refreshed by the OnNewControlScheme
 * event, so it also follows changes made elsewhere. Label and toast share ActiveSchemeName and
 * Format.
 */
#include "snake/ControlSchemeButton.hpp"

#include "platform/loc/Loc.h"
#include "platform/scene/Assets.h"
#include "platform/ui/Text.h"
#include "snake/ControlSchemes.hpp"
#include "snake/GenericControlScheme.hpp"
#include "ui/ToastManager.hpp"

void ControlSchemeButton::OnCreate() {
  UIButton::OnCreate();
  UpdateLabel();
  if (ControlSchemes* schemes = ControlSchemes::script())
    schemes->OnNewControlScheme.Subscribe(this, &ControlSchemeButton::UpdateLabel);
}

void ControlSchemeButton::OnDestroy() {
  if (ControlSchemes* schemes = ControlSchemes::script())
    schemes->OnNewControlScheme.Unsubscribe(this, &ControlSchemeButton::UpdateLabel);
  UIButton::OnDestroy();
}

void ControlSchemeButton::ClickAction() { GoToNextSchemeAndSay(toastTerm.Get()); }

void ControlSchemeButton::GoToNextSchemeAndSay(const std::string& toastPattern) {
  ControlSchemes* schemes = ControlSchemes::script();
  if (!schemes) return;
  schemes->GoToNextScheme();
  // Read after the switch, so the toast names the new scheme; SetNewScheme has already raised the
  // event that updates the label.
  if (ToastManager* toasts = ToastManager::script()) toasts->ShowToast(Format(toastPattern, ActiveSchemeName()));
}

void ControlSchemeButton::UpdateLabel() {
  if (plat::Text* label = _label.get()) label->SetText(Format(labelTerm.Get(), ActiveSchemeName()));
}

std::string ControlSchemeButton::ActiveSchemeName() {
  ControlSchemes* schemes = ControlSchemes::script();
  const GenericControlScheme* active = schemes ? schemes->GetActiveScheme() : nullptr;
  // A missing scheme and an empty id both end as "-", so no bare "Controls/" term is looked up.
  const std::string id = active ? active->id : std::string();
  return id.empty() ? std::string("-") : plat::Loc::Translate("Controls/" + id);
}

std::string ControlSchemeButton::Format(const std::string& pattern, const std::string& value) {
  std::string out = pattern;
  // Only the first "{0}" is replaced, and a pattern without one comes back unchanged: "Now: {0}"
  // with "Keys" gives "Now: Keys".
  if (std::size_t at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, value);
  return out;
}

void ControlSchemeButton::ReadFields(const plat::FieldReader& r) {
  UIButton::ReadFields(r);
  r.ReadRef("_label", _label);
  r.Read("labelTerm", labelTerm.term);
  r.Read("toastTerm", toastTerm.term);
}
