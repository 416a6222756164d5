/*
 * Keeps a sort mode and sends each step or reset through an internal event that the button itself
 * subscribes to in OnCreate, so the look is set by SortModeChange and not by the code that changes
 * the mode.
 */
#include "ui/UISortButton.hpp"

#include "ui/UiFields.hpp"

void UISortButton::OnCreate() {
  UIButton::OnCreate();
  OnInternalSortModeChange.SubscribeOnce(this, &UISortButton::SortModeChange);
}

void UISortButton::GoToNextStep() {
  switch (_sortMode) {
    case SortMode::ASCENDING:
      _sortMode = SortMode::DESCENDING;
      break;
    case SortMode::DESCENDING:
      _sortMode = SortMode::NONE;
      break;
    case SortMode::NONE:
      _sortMode = SortMode::ASCENDING;
      break;
  }
  OnSortModeChange.Raise(*this, _sortMode);
  OnInternalSortModeChange.Raise();
}

void UISortButton::SortModeChange() {
  switch (_sortMode) {
    case SortMode::ASCENDING:
      SetAscending();
      break;
    case SortMode::DESCENDING:
      SetDescending();
      break;
    case SortMode::NONE:
      SetNone();
      break;
  }
}

void UISortButton::ResetButton(bool fireEvents) {
  _sortMode = _startSortMode;
  // With fireEvents false the look still returns to the start mode, but whoever sorts isn't told.
  if (fireEvents) OnSortModeChange.Raise(*this, _sortMode);
  OnInternalSortModeChange.Raise();
}

void UISortButton::ReadFields(const plat::FieldReader& r) {
  ButtonBase::ReadFields(r);
  // Fills the start mode only; _sortMode keeps its value until ResetButton copies this one in.
  UiFields::ReadChoice(
      r, "_startSortMode",
      std::array<std::pair<std::string_view, SortMode>, 3>{
          {{"ASCENDING", SortMode::ASCENDING}, {"DESCENDING", SortMode::DESCENDING}, {"NONE", SortMode::NONE}}},
      _startSortMode);
}
