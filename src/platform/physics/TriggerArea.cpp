#include "platform/physics/TriggerArea.h"

#include "platform/physics/Physics.h"

namespace plat {

TriggerArea::~TriggerArea() { Detach(); }

void TriggerArea::SetCircle(float radius, Vec2 offset) {
  kind_ = Kind::Circle;
  radius_ = radius;
  offset_ = offset;
  ++revision_;
}

void TriggerArea::SetBox(Vec2 size, Vec2 offset, float angleDeg) {
  kind_ = Kind::Box;
  size_ = size;
  offset_ = offset;
  angle_ = angleDeg;
  ++revision_;
}

void TriggerArea::SetOffset(Vec2 offset) {
  offset_ = offset;
  ++revision_;
}

void TriggerArea::OnConstructed() { Attach(); }

// An area made before physics was installed joins when it is next enabled; a registered one goes
// back into the trigger pass.
void TriggerArea::OnEnable() {
  if (areaId_ == 0)
    Attach();
  else if (auto p = physics_.lock())
    p->Wake(*this);
}

// Out of the pass until enabled again; its pairs end at the next pass.
void TriggerArea::OnDisable() {
  if (auto p = physics_.lock()) p->Sleep(*this);
}

// Leaves the trees at once; its pairs end at the next pass.
void TriggerArea::OnDestroy() { Detach(); }

void TriggerArea::Attach() {
  if (Physics* p = Physics::Current())
    p->Register(*this);
  else
    Physics::WarnNotInstalled();
}

void TriggerArea::Detach() {
  if (auto p = physics_.lock()) p->Unregister(*this);
  physics_.reset();
  areaId_ = 0;
  record_ = nullptr;
}

}  // namespace plat
