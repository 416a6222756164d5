#pragma once
// A currency icon flying from a pickup to the currency's place in the top bar: it pops, shrinks on
// the way and fades out just before it arrives.
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace plat {
class FieldReader;
class Image;
class RectTransform;
}  // namespace plat

class PickupUIIndicator : public plat::Component {
 public:
  static constexpr float kFlightTime = 0.5f;

  plat::Ref<plat::RectTransform> _rectTransform;  // found on its object if not set
  plat::Ref<plat::Image> _image;                  // the icon that fades; found on its object if not set

  // _rectTransform, _image {"ref"}.
  void ReadFields(const plat::FieldReader& r);

  void OnCreate() override;
  // Starts the flight to `rect`'s world position (the target may sit under another canvas).
  void animateToRect(plat::RectTransform* rect);
  plat::RectTransform* GetRectTransform() const { return _rectTransform.get(); }

 private:
  plat::Task Flight(plat::Ref<plat::RectTransform> target);
};
