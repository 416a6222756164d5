#pragma once
// The desktop's own ways into the pause, like the top button and the pause screen's "Resume":
// Escape pauses a live run and goes on with a paused one (nothing happens while an overlay is up, it
// has the player's attention), and a window that loses its focus or is minimised pauses a live run, so
// the snake never runs on unseen. Coming back finds the pause screen; the run stays paused until the
// player resumes it.
#include "platform/scene/Component.h"

class PauseKey : public plat::Component {
 public:
  void OnUpdate() override;
};
