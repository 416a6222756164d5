#pragma once
// A scene-local singleton: the last one constructed wins; a destroyed one reads as absent.
#include "platform/scene/Component.h"
#include "platform/scene/PerEngine.h"

template <class T>
class StaticInstance : public plat::Component {
 public:
  static T* script() { return Instance().get(); }
  // Registered as soon as it exists, before any creation step of its scene runs.
  void OnConstructed() override { Instance() = plat::Ref<T>(static_cast<T*>(this)); }

 private:
  static plat::Ref<T>& Instance() {
    static plat::PerEngine<plat::Ref<T>> instance;
    return instance.Get();
  }
};
