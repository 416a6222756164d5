#pragma once
// Position, rotation and scale of an object relative to its parent. Rotations are Euler degrees,
// stored exactly as set (a -360 spin reads back -360). World <-> local uses the 2D affine part
// (x, y, z rotation, x/y scale); z is handled separately so a z scale of 0 stays legal.
#include "platform/core/Math.h"

namespace plat {

class Object;

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Touch();
  }
  Vec3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vec3 e) {
    localEuler_ = e;
    Touch();
  }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    Touch();
  }

  Vec3 position() const;  // world
  void SetPosition(Vec3 world);
  float worldRotationZ() const;  // sum of z rotations over the ancestors
  void SetWorldRotationZ(float degrees);
  Vec3 lossyScale() const;
  Affine2 LocalToWorld() const;  // 2D part
  Affine2 LocalMatrix() const;
  Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }

  Object& object() const { return owner_; }
  // Changes whenever this transform, an ancestor's, or the parent changes; trigger areas use it to resync.
  unsigned long long Version() const;

 private:
  friend class Object;
  void Touch();
  Object& owner_;
  Vec3 localPosition_{};
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
  unsigned long long version_ = 1;
  // Both matrices are asked for many times a frame by everything below a moving object, so each is
  // kept until it changes: the local one until this transform changes, the world one while the
  // version (which covers the ancestors and the parent) stays the same.
  mutable Affine2 localMatrix_;
  mutable bool localMatrixKept_ = false;
  mutable Affine2 worldMatrix_;
  mutable unsigned long long worldMatrixVersion_ = 0;  // no version is 0
};

}  // namespace plat
