#pragma once
// Desktop shortcut: Escape pauses a live run and goes on with a paused one, like the top button and
// the pause screen's "Resume". Nothing happens while an overlay is up (it has the player's attention).
#include "platform/scene/Component.h"

class PauseKey : public plat::Component {
 public:
  void OnUpdate() override;
};
