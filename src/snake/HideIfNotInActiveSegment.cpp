#include "snake/HideIfNotInActiveSegment.hpp"

#include <cmath>

#include "platform/scene/Engine.h"
#include "snake/IActiveRoomLookup.hpp"

void HideIfNotInActiveSegment::OnStart() {
  if (!_levelManager)
    _levelManager = plat::Ref<plat::Component>(dynamic_cast<plat::Component*>(plat::FindFirst<IActiveRoomLookup>()));
  _renderers.clear();
  for (plat::SpriteRenderer* r : object().GetComponentsInChildren<plat::SpriteRenderer>(true))
    _renderers.emplace_back(r);
}

void HideIfNotInActiveSegment::OnLateUpdate() {
  const auto* rooms = dynamic_cast<const IActiveRoomLookup*>(_levelManager.get());
  if (!rooms || !rooms->HasActiveRoom()) return;
  ShowHide(rooms->GetElementInActiveRoom(Cell::Nearest(transform().position())) != nullptr);
}

void HideIfNotInActiveSegment::ShowHide(bool show) {
  if (_isVisible == show) return;
  _isVisible = show;
  for (const plat::Ref<plat::SpriteRenderer>& r : _renderers)
    if (plat::SpriteRenderer* renderer = r.get()) renderer->SetEnabled(show);
}
