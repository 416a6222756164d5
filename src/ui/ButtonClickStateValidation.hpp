#pragma once
// A veto that lets a button take clicks only while the interface is in one of the states its screen
// belongs to (allowClicksWhen, a set of interface-state bits). The state comes from whoever owns the
// interface states (the run's state controller) through `currentState`; with no owner, or before it
// has a state, every click passes, as an empty state matches every set.
#include <functional>
#include <optional>

#include "ui/ButtonComponent.hpp"

class ButtonClickStateValidation : public ButtonComponent {
 public:
  // The interface state bits now; none when nothing owns them.
  using StateSource = std::function<std::optional<int>()>;
  static inline StateSource currentState;

  int allowClicksWhen = 0;

  // True when the current state has no bit outside allowClicksWhen.
  bool AllowClick() override;
  static bool StateMatches(int state, int allowed) { return (state & ~allowed) == 0; }
  // Authored fields. "allowClicksWhen": the interface-state bits, as a number.
  void ReadFields(const plat::FieldReader& r) override;
};
