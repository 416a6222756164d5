#pragma once
// Sort buttons of which only one sorts at a time: when another button changes its mode, the one that
// sorted before goes back to its start mode (its look resets; it raises no OnSortModeChange).
#include <vector>

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "ui/UISortButton.hpp"

namespace plat {
class FieldReader;
}

class SortButtonGroup : public plat::Component {
 public:
  std::vector<plat::Ref<UISortButton>> _sortButtons;
  plat::Ref<UISortButton> _activeButton;

  void OnCreate() override;
  void OnDestroy() override;
  void SortButtonChange(UISortButton& button, UISortButton::SortMode mode);
  void ReadFields(const plat::FieldReader& r);
};
