#pragma once
// A piece of an overlay's behaviour that sits on the overlay's root object.
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace plat {
class FieldReader;
}

class Overlay;

class OverlayComponent : public plat::Component {
 public:
  plat::Ref<Overlay> overlay;

  // Takes the Overlay on its own object; without one it stays inert (and says so).
  void OnCreate() override;
  // The settings a template file authors, by member name; a subclass reads its base's first.
  virtual void ReadFields(const plat::FieldReader& r);

 protected:
  OverlayComponent() = default;
};
