/*
 * Vetoes clicks by testing the present interface state against the authored bits.
 */
#include "ui/ButtonClickStateValidation.hpp"

#include "platform/scene/Assets.h"

bool ButtonClickStateValidation::AllowClick() {
  if (!currentState) return true;
  const std::optional<int> state = currentState();
  // With allowClicksWhen 6, state 2 passes; state 3 leaves bit 1 over and is refused.
  return !state || StateMatches(*state, allowClicksWhen);
}

void ButtonClickStateValidation::ReadFields(const plat::FieldReader& r) {
  ButtonComponent::ReadFields(r);
  r.Read("allowClicksWhen", allowClicksWhen);
}
