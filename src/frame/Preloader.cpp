/*
 * Adds to the local z angle, a full turn in 18 frames.
 */
#include "frame/Preloader.hpp"

#include "platform/scene/Object.h"

void Preloader::OnUpdate() {
  plat::Vec3 e = transform().localEulerAngles();
  e.z += kDegreesPerFrame;
  transform().SetLocalEulerAngles(e);
}
