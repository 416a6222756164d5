/*
 * Creates toasts from templates and keeps the list of those on screen. GetToast only spawns a
 * copy; the toast joins the list when it is passed to ShowToast, which either merges it into a
 * listed toast of the same type name or subscribes to its destruction. That subscription takes the
 * toast off the list again, so RemoveToast only has to start the close.
 */
#include "ui/ToastManager.hpp"

#include <algorithm>

#include "frame/Trace.hpp"
#include "platform/core/Log.h"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"
#include "ui/BasicToast.hpp"
#include "ui/UiFields.hpp"

namespace {

// "Toast": the template it was made from and the texts it shows, top of the hierarchy first.
void TraceShown(const OverlayToast& toast) {
  nlohmann::json texts = nlohmann::json::array();
  for (const plat::Text* text : toast.object().GetComponentsInChildren<plat::Text>(true)) texts.push_back(text->text());
  Trace::Write("Toast", {{"kind", Trace::Kind(toast.object())}, {"texts", texts}});
}

}  // namespace

void ToastManager::InitManager() {
  ParseToasts();
  ManagerInstance<ToastManager>::InitManager();
}

// Runs from InitManager or from the first GetToast, whichever comes first. The flag makes it a
// single pass, so entries added to _toasts afterwards are not registered.
void ToastManager::ParseToasts() {
  if (_parsed) return;
  _parsed = true;
  for (const ToastTemplate& entry : _toasts) {
    if (!entry) continue;
    if (_typeToToast.count(entry.type)) {
      LogWarning("Two toast templates for " + entry.type + "; keeping the first");
      continue;
    }
    _typeToToast.emplace(entry.type, entry.prefab);
  }
}

OverlayToast* ToastManager::GetToast(std::string_view type) {
  ParseToasts();
  auto it = _typeToToast.find(type);
  if (it == _typeToToast.end()) {
    plat::Log::Info("The toast you are looking for does not exist");
    return nullptr;
  }
  plat::ObjectRef copy = plat::Spawn(it->second);
  if (!copy) return nullptr;
  OverlayToast* toast = copy->GetComponent<OverlayToast>();
  // The type name must match exactly, so a subclass of the requested type is refused as well. The
  // copy is already spawned by then and has to be destroyed on this path.
  if (!toast || toast->TypeName() != type) {
    LogError("The toast template \"" + it->second.name() + "\" has no " + std::string(type) + " on its root");
    plat::Destroy(copy.get());
    return nullptr;
  }
  return toast;
}

OverlayToast* ToastManager::ShowToast(const std::string& message) {
  if (!basicToast) {
    LogWarning("No basic toast template; the message is not shown");
    return nullptr;
  }
  plat::ObjectRef copy = plat::Spawn(basicToast);
  BasicToast* toast = copy ? copy->GetComponent<BasicToast>() : nullptr;
  if (!toast) {
    LogError("The basic toast template \"" + basicToast.name() + "\" has no BasicToast on its root");
    if (copy) plat::Destroy(copy.get());
    return nullptr;
  }
  // The text is set before the toast is handed on, because a merge copies the content from it and
  // the trace reads it.
  toast->SetText(message);
  return ShowToast(toast);
}

OverlayToast* ToastManager::ShowToast(OverlayToast* toast) {
  if (!toast || toast->IsPendingDestroy()) return nullptr;
  const std::string type = toast->TypeName();
  for (OverlayToast* current : CurrentToasts()) {
    // Showing a toast that is already listed returns it as it is: no restart and no second trace
    // entry.
    if (current == toast) return toast;
    if (current->TypeName() != type) continue;
    // The content first: a longer text lengthens the dismiss time the restart schedules.
    current->UpdateContent(*toast);
    current->Reset();
    // The new copy was never listed or subscribed here, so destroying it leaves _currentToasts
    // alone.
    plat::Destroy(&toast->object());
    TraceShown(*current);
    return current;
  }
  toast->OnToastDestroy.SubscribeOnce(this, &ToastManager::ToastDestroyed);
  _currentToasts.emplace_back(toast);
  TraceShown(*toast);
  return toast;
}

void ToastManager::RemoveToast(OverlayToast* toast) {
  if (!toast) return;
  for (OverlayToast* current : CurrentToasts())
    if (current == toast) {
      // The toast stays in the list while it hides; ToastDestroyed takes it out.
      current->Close();
      return;
    }
}

void ToastManager::ToastDestroyed(OverlayToast& toast) {
  toast.OnToastDestroy.Unsubscribe(this, &ToastManager::ToastDestroyed);
  std::erase(_currentToasts, plat::Ref<OverlayToast>(&toast));
}

// Dead references are erased first, so the result holds no null. The result is a separate vector,
// so a toast that leaves _currentToasts during a caller's loop does not invalidate that loop's
// iterators.
std::vector<OverlayToast*> ToastManager::CurrentToasts() {
  std::erase_if(_currentToasts, [](const plat::Ref<OverlayToast>& t) { return t.get() == nullptr; });
  std::vector<OverlayToast*> out;
  for (const plat::Ref<OverlayToast>& t : _currentToasts) out.push_back(t.get());
  return out;
}

void ToastManager::ReadFields(const plat::FieldReader& r) {
  UiFields::ReadTemplate(r, "basicToast", basicToast);
  UiFields::ReadTemplateList(r, "_toasts", _toasts);
}
