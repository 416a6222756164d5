/*
 * Vetoes clicks by a bit test: with allowClicksWhen 6, state 2 passes and state 3 is refused.
 */
#include "ui/ButtonClickStateValidation.hpp"

bool ButtonClickStateValidation::AllowClick() {
  if (!currentState) return true;
  const std::optional<int> state = currentState();
  return !state || StateMatches(*state, allowClicksWhen);
}
