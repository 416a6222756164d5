/*
 * Starts the arrow's spin and runs the scene loader in the same call, so the load does not wait
 * for the spin; a button without an arrow still loads.
 */
#include "run/ButtonRestartLevel.hpp"

#include "frame/SceneLoader.hpp"
#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

void ButtonRestartLevel::ClickAction() {
  Disable();
  if (plat::Image* arrow = retryArrow.get()) {
    plat::Object& o = arrow->object();
    // Clears earlier tweens first, so that two never turn the arrow together.
    plat::Tweens::KillTweens(&o, true);
    plat::Tweens::LocalRotate(&o, {0, 0, kSpinDegrees}, kSpinSeconds).Relative().Ease(plat::Ease::OutQuint);
  }
  if (!_loader) _loader = plat::Ref<SceneLoader>(object().GetComponent<SceneLoader>());
  if (SceneLoader* loader = _loader.get()) loader->Run();
}
