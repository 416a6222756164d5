#pragma once
// One sliding piece of a closed door: it slides by its offset and turns transparent when the door
// opens, and slides back and turns opaque when it closes.
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"

namespace plat {
class FieldReader;
}

class DoorPart : public plat::Component {
 public:
  static constexpr float kMoveTime = 0.2f;

  plat::Vec3 _moveOffset{0, 0.5f, 0};

  void OnCreate() override;

  // After `delayAdd` seconds (or at once when `instant`).
  void Open(float delayAdd, bool instant);
  void Close(float delayAdd, bool instant);
  void Hide();  // white, alpha 0
  void Show();  // white, alpha 1

  // The part's renderer: found on the same object on first use when not set.
  plat::SpriteRenderer* spriteRenderer();
  void SetSpriteRenderer(plat::SpriteRenderer* renderer) {
    _spriteRenderer = plat::Ref<plat::SpriteRenderer>(renderer);
  }
  plat::Vec3 GetStartPosition();

  // spriteRenderer {"ref"}, _moveOffset.
  void ReadFields(const plat::FieldReader& r);

 private:
  void StopTweens();
  void RememberStart();

  plat::Ref<plat::SpriteRenderer> _spriteRenderer;
  plat::Vec3 _startPosition{};
  bool _hasStart = false;
};
