/*
 * Writes the hint for the active control scheme into a text, once at creation and again whenever
 * ControlSchemes raises OnNewControlScheme. OnDestroy takes back the subscription that OnCreate
 * made.
 */
#include "snake/SchemeHintText.hpp"

#include "platform/loc/Loc.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"
#include "snake/ControlSchemes.hpp"
#include "snake/GenericControlScheme.hpp"

void SchemeHintText::OnCreate() {
  if (_text.IsEmpty()) _text = plat::Ref<plat::Text>(object().GetComponent<plat::Text>());
  UpdateText();
  if (ControlSchemes* schemes = ControlSchemes::script())
    schemes->OnNewControlScheme.Subscribe(this, &SchemeHintText::UpdateText);
}

void SchemeHintText::OnDestroy() {
  if (ControlSchemes* schemes = ControlSchemes::script())
    schemes->OnNewControlScheme.Unsubscribe(this, &SchemeHintText::UpdateText);
}

void SchemeHintText::UpdateText() {
  plat::Text* text = _text.get();
  const ControlSchemes* schemes = ControlSchemes::script();
  const GenericControlScheme* active = schemes ? schemes->GetActiveScheme() : nullptr;
  // Without a scheme id the term would be the bare prefix, so the text is left alone, as it is
  // when the text or the scheme is missing.
  if (!text || !active || active->id.empty()) return;
  const std::string term = termPrefix + active->id;
  if (plat::Loc::HasTerm(term)) text->SetText(plat::Loc::Translate(term));
}

void SchemeHintText::ReadFields(const plat::FieldReader& r) {
  r.ReadRef("_text", _text);
  r.Read("termPrefix", termPrefix);
}
