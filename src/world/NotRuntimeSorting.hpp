#pragma once
// Draw order of a room element by its row: extraOffset - 20 x (the target's world y, rounded to the
// nearest whole number, halves to even), so lower rows draw in front of higher ones. Written once,
// when the component starts, to the object's sprite renderer and sorting group (each when present and
// only when different).
#include <cstdint>

#include "platform/core/Handle.h"
#include "platform/scene/CachedComponent.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace plat {
class FieldReader;
class SortingGroup;
class SpriteRenderer;
}  // namespace plat

class NotRuntimeSorting : public plat::Component {
 public:
  static constexpr int STEPPING_PER_UNIT = 20;

  int extraOffset = 0;

  // Whose height sets the order: the target when set (a follower of another object), else this
  // component's own object.
  void SetTarget(plat::Object* target) { _target = plat::ObjectRef(target); }
  plat::Object* GetTarget() const;

  // The order for a world height, clamped to the 32-bit range.
  static std::int32_t OrderFor(float worldY, int extraOffset);
  std::int32_t GetSortingOrder() const;
  // Writes the order where it differs.
  void UpdateSorting();

  void OnStart() override;
  // extraOffset, _target {"ref"}.
  void ReadFields(const plat::FieldReader& r);

 protected:
  plat::ObjectRef _target;

 private:
  // Found once and kept (and a miss remembered): the run-time kind writes every frame, and
  // searching the object's components each time was most of its cost.
  plat::CachedComponent<plat::SpriteRenderer> _renderer;
  plat::CachedComponent<plat::SortingGroup> _group;
};
