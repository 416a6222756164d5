/*
 * Shows a message in a label and makes the toast's time on screen long enough to read it. Updating
 * from another toast also goes through SetText, so the new text gets its reading time too.
 */
#include "ui/BasicToast.hpp"

#include <algorithm>

#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void BasicToast::SetText(const std::string& message) {
  if (plat::Text* label = text.get()) label->SetText(message);
  // Never shortens: with dismissTime at 3, a text needing 2 leaves 3, and one needing 5 raises it
  // to 5.
  dismissTime = std::max(dismissTime, GetReadTimeForString(message));
}

std::string BasicToast::GetText() const {
  const plat::Text* label = text.get();
  return label ? label->text() : std::string();
}

void BasicToast::ResetAnimation() {
  plat::RectTransform* container = _container.get();
  if (!container) return;
  plat::Tweens::KillTweens(&container->object(), true);
  plat::Tweens::PunchScale(container->object(), {PUNCH, PUNCH, PUNCH}, PUNCH_TIME, 10, 1);
}

void BasicToast::UpdateContent(OverlayToast& toast) {
  // A toast of another type changes nothing.
  if (auto* other = dynamic_cast<BasicToast*>(&toast)) SetText(other->GetText());
}

void BasicToast::ReadFields(const plat::FieldReader& r) {
  TimedToast::ReadFields(r);
  r.ReadRef("_container", _container);
  r.ReadRef("text", text);
}
