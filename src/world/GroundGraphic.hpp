#pragma once
// The picture of a key's floor marker; remembers where it rests so the marker can drop back onto it.
#include "platform/core/Math.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class GroundGraphic : public plat::Component {
 public:
  void OnCreate() override { _startPosition = transform().localPosition(); }
  plat::Vec3 GetStartPosition() const { return _startPosition; }
  plat::SpriteRenderer* GetRenderer() const { return object().GetComponent<plat::SpriteRenderer>(); }

 private:
  plat::Vec3 _startPosition{};
};
