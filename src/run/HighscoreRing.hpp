#pragma once
// One ring of the new-best celebration: it grows far past the screen's edge, then tells its spawner,
// or shrinks away when the celebration ends.
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace plat {
class FieldReader;
class Image;
class RectTransform;
}  // namespace plat

class HighscoreRing : public plat::Component {
 public:
  // Far beyond any screen: the ring's edge leaves the view long before the tween ends.
  static constexpr plat::Vec2 kExpandedSize{3600, 3600};

  plat::Ref<plat::Image> _image;                  // found on its object if not set
  plat::Ref<plat::RectTransform> _rectTransform;  // found on its object if not set
  plat::Event<HighscoreRing*> OnAnimationComplete;

  // _image, _rectTransform {"ref"}.
  void ReadFields(const plat::FieldReader& r);

  void OnCreate() override;
  void SetColor(plat::Color color);
  // Grows to 3600 x 3600 over `speed` seconds, then raises OnAnimationComplete. `size` is unused:
  // every ring grows to the same size, only its speed varies.
  void Expand(float speed, float size);
  // Drops its running tweens and shrinks to nothing over `time` after `stagger` seconds.
  void Contract(float stagger, float time);
  void AnimationComplete();
};
