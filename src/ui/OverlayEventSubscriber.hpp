#pragma once
// Anything inside an overlay that reacts to it opening and closing: Open() runs on the overlay's
// onAnimationOpen, Close() on its onAnimationClose.
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace plat {
class FieldReader;
}

class Overlay;

class OverlayEventSubscriber : public plat::Component {
 public:
  plat::Ref<Overlay> overlay;  // the nearest Overlay on this object or above it when not set

  // Virtual operations, in slot order.
  void OnCreate() override;
  virtual void Open() = 0;
  virtual void Close() = 0;
  void OnDestroy() override;
  // The editor-time step of the original; here a plain lookup.
  virtual void FindOverlay();
  // The settings a template file authors, by member name; a subclass reads its base's first.
  virtual void ReadFields(const plat::FieldReader& r);

 protected:
  OverlayEventSubscriber() = default;
};
