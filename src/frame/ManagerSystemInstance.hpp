/*
 * Keeps the back end in per-engine state that InitManager fills, with system() creating the
 * manager on demand.
 */
#pragma once
// Like ManagerNativeInstance, with one back-end template for every platform.
#include "frame/ManagerBackEnd.hpp"

template <class T, class N>
class ManagerSystemInstance : public ManagerInstance<T> {
 public:
  plat::TemplateRef _targetSystem;

  static N* system() {
    // Tests the flag, not the reference, so an absent back end does not trigger another creation
    // attempt.
    if (!SystemState()._isInstantiated) ManagerInstance<T>::script();
    return SystemState()._system.get();
  }

  void InitManager() override {
    // Stored before the base call, so TestMode can already use system().
    SystemState()._system = CreateTargetSystem();
    SystemState()._isInstantiated = true;
    Manager::InitManager();
  }

 protected:
  virtual plat::Ref<N> CreateTargetSystem() { return manager_back_end::Create<N>(*this, _targetSystem); }

 private:
  struct Statics {
    bool _isInstantiated = false;
    plat::Ref<N> _system;
  };
  static Statics& SystemState() {
    static plat::PerEngine<Statics> statics;
    return statics.Get();
  }
};
