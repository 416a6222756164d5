#include "world/DoorPart.hpp"

#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr plat::Color kOpaque{1, 1, 1, 1};
constexpr plat::Color kTransparent{1, 1, 1, 0};
}  // namespace

void DoorPart::OnCreate() { RememberStart(); }

void DoorPart::RememberStart() {
  // Where it rests closed: its authored place, read once (a door may be opened before the part's
  // creation step when its room is asleep).
  if (_hasStart) return;
  _hasStart = true;
  _startPosition = transform().localPosition();
}

plat::Vec3 DoorPart::GetStartPosition() {
  RememberStart();
  return _startPosition;
}

plat::SpriteRenderer* DoorPart::spriteRenderer() {
  if (!_spriteRenderer)
    _spriteRenderer = plat::Ref<plat::SpriteRenderer>(object().GetComponent<plat::SpriteRenderer>());
  return _spriteRenderer.get();
}

void DoorPart::StopTweens() {
  // Killed without completing: a half-done slide must not finish by setting the other end's colour.
  plat::Tweens::KillTweens(&object());
  if (plat::SpriteRenderer* r = spriteRenderer()) plat::Tweens::KillTweens(r);
}

void DoorPart::Open(float delayAdd, bool instant) {
  StopTweens();
  const plat::Vec3 target = GetStartPosition() + _moveOffset;
  if (instant) {
    transform().SetLocalPosition(target);
    Hide();
    return;
  }
  plat::Ref<DoorPart> self(this);
  plat::Tweens::LocalMove(&object(), target, kMoveTime).Delay(delayAdd).Ease(plat::Ease::InQuart).OnComplete([self] {
    if (DoorPart* part = self.get()) part->Hide();
  });
}

void DoorPart::Close(float delayAdd, bool instant) {
  StopTweens();
  const plat::Vec3 start = GetStartPosition();
  if (instant) {
    transform().SetLocalPosition(start);
    Show();
    return;
  }
  plat::Ref<DoorPart> self(this);
  // The tween facility's default ease.
  plat::Tweens::LocalMove(&object(), start, kMoveTime).Delay(delayAdd).OnComplete([self] {
    if (DoorPart* part = self.get()) part->Show();
  });
}

void DoorPart::Hide() {
  if (plat::SpriteRenderer* r = spriteRenderer()) r->SetColor(kTransparent);
}

void DoorPart::Show() {
  if (plat::SpriteRenderer* r = spriteRenderer()) r->SetColor(kOpaque);
}

void DoorPart::ReadFields(const plat::FieldReader& r) {
  r.ReadRef("spriteRenderer", _spriteRenderer);
  r.Read("_moveOffset", _moveOffset);
}
