#pragma once
// A trigger area: a circle or a box that follows its object's world transform (position, z rotation,
// x/y scale) and reports contacts with other areas through the object's components
// (OnContactBegin / OnContactEnd). It is moved only by setting transforms, never simulated.
#include <cstdint>
#include <memory>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace plat {

class Physics;
struct TriggerAreaRecord;

class TriggerArea : public Component {
 public:
  enum class Kind { Circle, Box };
  struct Circle {
    float radius = 0.5f;
    Vec2 offset{};
  };
  struct Box {
    Vec2 size{1, 1};
    Vec2 offset{};
    float angle = 0;  // degrees, on top of the object's rotation
  };

  TriggerArea() = default;  // a circle of radius 0.5
  explicit TriggerArea(Circle c) { SetCircle(c.radius, c.offset); }
  explicit TriggerArea(Box b) { SetBox(b.size, b.offset, b.angle); }
  ~TriggerArea() override;

  void SetCircle(float radius, Vec2 offset = {});
  void SetBox(Vec2 size, Vec2 offset = {}, float angleDeg = 0);
  void SetOffset(Vec2 offset);
  Kind kind() const { return kind_; }
  float radius() const { return radius_; }
  Vec2 size() const { return size_; }
  Vec2 offset() const { return offset_; }
  float boxAngle() const { return angle_; }

  // Hint for areas that never move (room elements): they live in the static tree and never pair
  // with each other. Moving one still works.
  bool isStatic() const { return static_; }
  void SetStatic(bool on) { static_ = on; }

  // Takes part in the trigger pass: started, enabled, on an active object, not marked.
  bool IsLive() const { return HasStarted() && isActiveAndEnabled(); }

  void OnConstructed() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Physics;
  void Attach();
  void Detach();

  Kind kind_ = Kind::Circle;
  float radius_ = 0.5f;
  Vec2 size_{1, 1};
  Vec2 offset_{};
  float angle_ = 0;
  bool static_ = false;
  std::uint32_t revision_ = 1;  // bumped on every shape change; the pass resyncs on a difference
  std::weak_ptr<Physics> physics_;
  std::uint64_t areaId_ = 0;             // 0: not registered
  TriggerAreaRecord* record_ = nullptr;  // physics_'s record of it while registered (owned there)
};

}  // namespace plat
