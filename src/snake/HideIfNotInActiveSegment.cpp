/*
 * Each late update looks up the object's nearest cell in the active room and switches its sprite
 * renderers to match. The renderers are collected once at start, so ones added later are not
 * switched.
 */
#include "snake/HideIfNotInActiveSegment.hpp"

#include <cmath>

#include "platform/scene/Engine.h"
#include "snake/IActiveRoomLookup.hpp"

void HideIfNotInActiveSegment::OnStart() {
  if (!_levelManager) _levelManager = plat::FindImplementer<IActiveRoomLookup>();
  _renderers.clear();
  for (plat::SpriteRenderer* r : object().GetComponentsInChildren<plat::SpriteRenderer>(true))
    _renderers.emplace_back(r);
}

const IActiveRoomLookup* HideIfNotInActiveSegment::Rooms() {
  const plat::Component* c = _levelManager.get();
  if (!c) return nullptr;
  // The null check above comes first, so the cached pointer is not returned once the handle reads
  // empty.
  if (!(_levelManager == _castFrom)) {
    _castFrom = _levelManager;
    _rooms = dynamic_cast<const IActiveRoomLookup*>(c);
  }
  return _rooms;
}

void HideIfNotInActiveSegment::OnLateUpdate() {
  const IActiveRoomLookup* rooms = Rooms();
  // With no active room the last visibility stays.
  if (!rooms || !rooms->HasActiveRoom()) return;
  ShowHide(rooms->GetElementInActiveRoom(Cell::Nearest(transform().position())) != nullptr);
}

void HideIfNotInActiveSegment::ShowHide(bool show) {
  if (_isVisible == show) return;
  _isVisible = show;
  for (const plat::Ref<plat::SpriteRenderer>& r : _renderers)
    if (plat::SpriteRenderer* renderer = r.get()) renderer->SetEnabled(show);
}
