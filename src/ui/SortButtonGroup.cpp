/*
 * Listens to OnSortModeChange of each listed button and remembers the last one that changed. When
 * a different button reports, the remembered one is reset.
 */
#include "ui/SortButtonGroup.hpp"

#include "platform/scene/Assets.h"

void SortButtonGroup::OnCreate() {
  for (const plat::Ref<UISortButton>& b : _sortButtons)
    if (UISortButton* button = b.get())
      button->OnSortModeChange.SubscribeOnce(this, &SortButtonGroup::SortButtonChange);
}

void SortButtonGroup::OnDestroy() {
  for (const plat::Ref<UISortButton>& b : _sortButtons)
    if (UISortButton* button = b.PeekUntilReleased())
      button->OnSortModeChange.Unsubscribe(this, &SortButtonGroup::SortButtonChange);
}

void SortButtonGroup::SortButtonChange(UISortButton& button, UISortButton::SortMode) {
  const plat::Ref<UISortButton> changed(&button);
  // Further mode changes of the active button stop here; otherwise it would be reset by its own
  // change.
  if (_activeButton == changed) return;
  // On the first change no button is active yet, so there is nothing to reset.
  if (UISortButton* previous = _activeButton.get()) previous->ResetButton(false);
  _activeButton = changed;
}

void SortButtonGroup::ReadFields(const plat::FieldReader& r) { r.ReadRefs("_sortButtons", _sortButtons); }
