#pragma once
// A cached search for the first live component of type T in the open scenes. Components derive
// from TypeReference<T>; any other component type is reached through TypeReferenceOf<T>.
#include "platform/scene/Engine.h"
#include "platform/scene/PerEngine.h"

template <class T>
struct TypeReferenceOf {
  static T* Reference() {
    plat::Ref<T>& stored = Stored();
    if (!stored) {
      if (T* found = plat::FindFirst<T>()) stored = plat::Ref<T>(found);
    }
    return stored.get();
  }
  // The first live one wins: a value is kept only while nothing live is stored.
  static void SetReference(T* value) {
    if (!Stored()) Stored() = plat::Ref<T>(value);
  }
  static void PrepareReference() { SetReference(Reference()); }
  static bool HasReference() { return static_cast<bool>(Stored()); }

 private:
  static plat::Ref<T>& Stored() {
    static plat::PerEngine<plat::Ref<T>> reference;
    return reference.Get();
  }
};

template <class T>
class TypeReference : public plat::Component, public TypeReferenceOf<T> {};
