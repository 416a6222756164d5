#pragma once
// Hides an object that follows the snake (a tail link) while it lies outside the active room: a link
// still in the room being left would otherwise show over the room the camera glides to.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"

class IActiveRoomLookup;

class HideIfNotInActiveSegment : public plat::Component {
 public:
  // The level manager's lookup (an IActiveRoomLookup); found when the component starts if not set.
  plat::Ref<plat::Component> _levelManager;

  void OnStart() override;
  void OnLateUpdate() override;

  void ShowHide(bool show);
  bool IsVisible() const { return _isVisible; }

 private:
  // The lookup behind _levelManager, cast once per component it names rather than every frame.
  const IActiveRoomLookup* Rooms();

  std::vector<plat::Ref<plat::SpriteRenderer>> _renderers;
  plat::Ref<plat::Component> _castFrom;  // the handle _rooms was cast from
  const IActiveRoomLookup* _rooms = nullptr;
  bool _isVisible = true;
};
