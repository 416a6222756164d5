#pragma once
// Shows toasts. A toast of a class that is already on screen is merged into that one: the shown
// toast takes the new content and restarts, the new copy is destroyed, and ShowToast returns the
// shown toast, so the caller always holds the toast that is really there. Each toast shown (a merged
// one too) is traced ("Toast": its kind and texts).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "frame/ManagerInstance.hpp"
#include "platform/core/Handle.h"
#include "platform/scene/Engine.h"
#include "ui/OverlayToast.hpp"

namespace plat {
class FieldReader;
}

class ToastManager : public ManagerInstance<ToastManager> {
 public:
  // A toast template and the exact class of the toast on its root.
  struct ToastTemplate {
    plat::TemplateRef prefab;
    std::string type;
    template <class T>
    static ToastTemplate Of(plat::TemplateRef prefab) {
      return {std::move(prefab), plat::TypeNameOf<T>()};
    }
    explicit operator bool() const { return static_cast<bool>(prefab) && !type.empty(); }
  };

  plat::TemplateRef basicToast;  // plain text toasts (a BasicToast on its root)
  std::vector<plat::Ref<OverlayToast>> _currentToasts;
  std::map<std::string, plat::TemplateRef, std::less<>> _typeToToast;
  std::vector<ToastTemplate> _toasts;

  void InitManager() override;

  // A plain text toast; the toast shown (none without a basic toast template).
  OverlayToast* ShowToast(const std::string& message);
  OverlayToast* ShowToast(OverlayToast* toast);
  // Closes it if it is one of the current toasts.
  void RemoveToast(OverlayToast* toast);
  template <class T>
  T* GetToast() {
    return dynamic_cast<T*>(GetToast(plat::TypeNameOf<T>()));
  }
  // A new copy of the template registered for exactly this class; none (with an info line) otherwise.
  OverlayToast* GetToast(std::string_view type);
  void ToastDestroyed(OverlayToast& toast);

  // The live current toasts, oldest first.
  std::vector<OverlayToast*> CurrentToasts();
  // Authored fields. "basicToast": a template name; "_toasts": [{"prefab", "type"}].
  void ReadFields(const plat::FieldReader& r);

 private:
  void ParseToasts();
  bool _parsed = false;
};
