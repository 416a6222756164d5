#pragma once
// A piece of an overlay's behaviour that sits on the overlay's root object.
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

class Overlay;

class OverlayComponent : public plat::Component {
 public:
  plat::Ref<Overlay> overlay;

  // Takes the Overlay on its own object; without one it stays inert (and says so).
  void OnCreate() override;

 protected:
  OverlayComponent() = default;
};
