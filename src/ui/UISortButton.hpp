#pragma once
// A button that steps a sort order: ASCENDING -> DESCENDING -> NONE -> ASCENDING. Each step raises
// OnSortModeChange(button, mode) for whoever sorts, then OnInternalSortModeChange, which sets the look
// (SetAscending / SetDescending / SetNone). ResetButton puts the start mode back.
#include "platform/core/Event.h"
#include "ui/UIButton.hpp"

class UISortButton : public UIButton {
 public:
  enum class SortMode { ASCENDING = 0, DESCENDING = 1, NONE = 2 };

  plat::Event<> OnInternalSortModeChange;
  plat::Event<UISortButton&, SortMode> OnSortModeChange;
  SortMode _startSortMode = SortMode::NONE;
  SortMode _sortMode = SortMode::NONE;

  void OnCreate() override;
  void ClickAction() override { GoToNextStep(); }

  // Virtual operations added, in slot order.
  virtual void SetNone() = 0;
  virtual void SetAscending() = 0;
  virtual void SetDescending() = 0;

  void GoToNextStep();
  // The look for the current mode.
  void SortModeChange();
  // Back to the start mode; OnSortModeChange only when fireEvents, the look always.
  void ResetButton(bool fireEvents);
  SortMode GetSortMode() const { return _sortMode; }
  // Authored fields. "_startSortMode": "ASCENDING", "DESCENDING" or "NONE".
  void ReadFields(const plat::FieldReader& r) override;

 protected:
  UISortButton() = default;
};
