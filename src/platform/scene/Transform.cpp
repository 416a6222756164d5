/*
 * Turns an object's local position, rotation and scale into world values and back by walking up
 * its parents. A change stamps only the transform it was made on; those below notice on their next
 * LocalToWorld, when Version returns another number. The world setters invert what the getters
 * compute and store the result through the local setters, which do the stamping.
 */
#include "platform/scene/Transform.h"

#include <algorithm>

#include "platform/scene/Object.h"

namespace plat {

namespace {
// One counter for every transform, so a change anywhere on the chain gives a stamp never seen before.
unsigned long long g_transformStamp = 1;
}  // namespace

void Transform::Touch() {
  version_ = ++g_transformStamp;
  localMatrixKept_ = false;
}

unsigned long long Transform::Version() const {
  unsigned long long v = version_;
  // Stamps only grow, so the newest change on the chain is its maximum: with stamps 5 and 9,
  // touching either one gives at least 10.
  for (const Object* p = owner_.parent(); p; p = p->parent()) v = std::max(v, p->transform().version_);
  return v;
}

Affine2 Transform::LocalMatrix() const {
  if (!localMatrixKept_) {
    localMatrix_ = Affine2::TRS(localPosition_.xy(), localEuler_.z, localScale_.xy());
    localMatrixKept_ = true;
  }
  return localMatrix_;
}

Affine2 Transform::LocalToWorld() const {
  const unsigned long long version = Version();
  if (version == worldMatrixVersion_) return worldMatrix_;
  Affine2 m = LocalMatrix();
  // Goes from the nearest parent to the root, each matrix multiplied on the left; the order
  // matters because matrix products don't commute.
  for (const Object* p = owner_.parent(); p; p = p->parent()) m = p->transform().LocalMatrix() * m;
  worldMatrix_ = m;
  worldMatrixVersion_ = version;
  return m;
}

Vec3 Transform::position() const {
  const Object* p = owner_.parent();
  if (!p) return localPosition_;
  const Transform& pt = p->transform();
  const Vec2 xy = pt.LocalToWorld().Apply(localPosition_.xy());
  const Vec3 ps = pt.lossyScale();
  return {xy.x, xy.y, pt.position().z + localPosition_.z * ps.z};
}

void Transform::SetPosition(Vec3 world) {
  const Object* p = owner_.parent();
  if (!p) {
    SetLocalPosition(world);
    return;
  }
  const Transform& pt = p->transform();
  const Vec2 xy = pt.LocalToWorld().Inverse().Apply(world.xy());
  const float sz = pt.lossyScale().z;
  // Undoes position(): parent z 10, scale 2 and world z 16 give local 3. A zero scale can't be
  // inverted, so local z becomes 0.
  const float z = sz != 0 ? (world.z - pt.position().z) / sz : 0.0f;
  SetLocalPosition({xy.x, xy.y, z});
}

float Transform::worldRotationZ() const {
  float r = localEuler_.z;
  for (const Object* p = owner_.parent(); p; p = p->parent()) r += p->transform().localEuler_.z;
  return r;
}

void Transform::SetWorldRotationZ(float degrees) {
  const float parentRot = owner_.parent() ? owner_.parent()->transform().worldRotationZ() : 0.0f;
  SetLocalEulerAngles({localEuler_.x, localEuler_.y, degrees - parentRot});
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Object* p = owner_.parent(); p; p = p->parent()) s = Scale(s, p->transform().localScale_);
  return s;
}

}  // namespace plat
