#pragma once
// A singleton manager with a platform-specific back end N, made from the platform's template when
// the manager is initialised. native() reads as absent when the back end is missing or gone.
#include "frame/ManagerBackEnd.hpp"

template <class T, class N>
class ManagerNativeInstance : public ManagerInstance<T> {
 public:
  plat::TemplateRef _systemDesktop, _systemiOS, _systemAndroid;

  static N* native() {
    if (!NativeState()._isInstantiated) ManagerInstance<T>::script();
    return NativeState()._native.get();
  }

  void InitManager() override {
    NativeState()._native = CreateNativeSystem();
    NativeState()._isInstantiated = true;
    Manager::InitManager();
  }

 protected:
  virtual plat::Ref<N> CreateNativeSystem() {
    return manager_back_end::Create<N>(*this,
                                       manager_back_end::ForThisPlatform(_systemDesktop, _systemiOS, _systemAndroid));
  }

 private:
  struct Statics {
    bool _isInstantiated = false;
    plat::Ref<N> _native;
  };
  static Statics& NativeState() {
    static plat::PerEngine<Statics> statics;
    return statics.Get();
  }
};
