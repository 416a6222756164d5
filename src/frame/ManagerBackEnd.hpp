#pragma once
// Creates a manager's platform back end from an object template, under the manager's object.
#include <string>

#include "frame/ManagerInstance.hpp"

namespace manager_back_end {

// Which of a manager's three templates this build uses.
inline const plat::TemplateRef& ForThisPlatform(const plat::TemplateRef& desktop, const plat::TemplateRef& iOS,
                                                const plat::TemplateRef& android) {
#if defined(__ANDROID__)
  (void)desktop;
  (void)iOS;
  return android;
#elif defined(__APPLE__) && defined(TARGET_OS_IOS) && TARGET_OS_IOS
  (void)desktop;
  (void)android;
  return iOS;
#else
  (void)iOS;
  (void)android;
  return desktop;
#endif
}

// Instantiates `prefab` under `owner`, returns its N component (absent when there is none), and
// initialises it unless it is a singleton manager itself.
template <class N>
plat::Ref<N> Create(Manager& owner, const plat::TemplateRef& prefab) {
  if (!prefab) {
    owner.LogError("No back-end template for this platform; " + owner.GetManagerName() + " runs without one.");
    return {};
  }
  plat::ObjectRef o = plat::Spawn(prefab, {}, {}, &owner.object());
  if (!o) {
    owner.LogError("The back-end template \"" + prefab.name() + "\" could not be instantiated.");
    return {};
  }
  N* backEnd = o->template GetComponent<N>();
  if (auto* initializer = dynamic_cast<IManagerInitializer*>(backEnd)) {
    if (dynamic_cast<SingletonManager*>(backEnd))
      owner.LogWarning(
          "Extend with Manager instead of ManagerInstance when referring to native systems. Native systems are not "
          "meant to be Singletons");
    else
      initializer->InitManager();
  }
  return plat::Ref<N>(backEnd);
}

}  // namespace manager_back_end
