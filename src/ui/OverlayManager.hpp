#pragma once
// Makes, opens, queues and stacks the game's overlays.
//
// _overlays lists every overlay template the game can open, each with the exact class of the Overlay
// on its root; GetOverlay<T>() makes a fresh copy of T's template (under the active scene, so a scene
// load removes it). AddOverlay(copy, false) opens the copy on top of whatever is visible;
// AddOverlay(copy, true) queues it: queued overlays are shown one at a time in the order they came,
// the next one when the shown one closes, or when nothing else is visible any more. Visible overlays
// draw bottom first at 401, 601, 801, ... (re-sorted at each opening).
//
// Queue entries are weak: a queued copy destroyed by a scene load leaves the queue at once, and a
// dead entry is never opened.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Layers.hpp"
#include "frame/ManagerInstance.hpp"
#include "platform/core/Handle.h"
#include "platform/scene/Engine.h"
#include "ui/Overlay.hpp"

namespace plat {
class FieldReader;
}

class OverlayManager : public ManagerInstance<OverlayManager> {
 public:
  static constexpr int FIRST_SORTING_ORDER = Layers::kOverlays;

  // A template and the exact class of the Overlay on its root.
  struct OverlayTemplate {
    plat::TemplateRef prefab;
    std::string type;
    template <class T>
    static OverlayTemplate Of(plat::TemplateRef prefab) {
      return {std::move(prefab), plat::TypeNameOf<T>()};
    }
    explicit operator bool() const { return static_cast<bool>(prefab) && !type.empty(); }
  };

  int _sortingDistanceReservedForEachOverlay = 200;
  std::vector<OverlayTemplate> _overlays;
  std::map<std::string, plat::TemplateRef, std::less<>> _typeToOverlay;
  std::vector<plat::Ref<Overlay>> _queue;
  std::vector<plat::Ref<Overlay>> _visibleOverlays;
  plat::Ref<Overlay> _activeQueueOverlay;

  void InitManager() override;

  // A new copy of the template registered for exactly this class, not yet added; none (with an
  // info line) when none is registered.
  template <class T>
  T* GetOverlay() {
    return dynamic_cast<T*>(GetOverlay(plat::TypeNameOf<T>()));
  }
  Overlay* GetOverlay(std::string_view type);
  // A copy of any overlay template (a currency's "cannot afford" screen), added at once or queued.
  Overlay* CreateAndAddOverlay(const plat::TemplateRef& overlayTemplate, bool queue);

  // The overlay, or none when it was refused (a second copy of a single-instance overlay).
  Overlay* AddOverlay(Overlay* overlay, bool queue);
  template <class T>
  T* CreateAndAddOverlay(bool queue) {
    return dynamic_cast<T*>(AddOverlay(GetOverlay<T>(), queue));
  }

  // A visible overlay has the same exact class.
  bool IsOverlayTypeInQueue(const Overlay& overlay);
  template <class T>
  T* GetVisibleOverlayOfType() {
    for (Overlay* o : VisibleOverlays())
      if (T* t = dynamic_cast<T*>(o)) return t;
    return nullptr;
  }
  bool HasVisibleOverlay();
  int GetNumberOfVisibleOverlays();
  template <class T>
  bool HasVisibleOverlayOfType() {
    return HasVisibleOverlayOfType(std::string_view(plat::TypeNameOf<T>()));
  }
  // Exactly this class ("SettingsOverlay").
  bool HasVisibleOverlayOfType(std::string_view type);
  // A visible overlay whose full class name is in the list ("Quillfen.Catalog.OverlayCatalog"; "::"
  // and "." separate namespaces alike).
  bool HasVisibleOverlayOfType(const std::vector<std::string>& filter);

  int GetSortingOrderForIndex(int index) const;
  int GetSortingOrderForTop();

  // Internal steps.
  void OpenOverlay(Overlay& overlay);
  void ProcessQueue(Overlay& overlay);
  void NonQueuedOverlayClosed(Overlay& overlay);
  void QueuedOverlayDestroyed(Overlay& overlay);
  void SortOverlays();
  void AddVisibleOverlay(Overlay& overlay);
  void RemoveVisibleOverlay(Overlay& overlay);
  void ParseOverlays();
  plat::TemplateRef GetOverlayFromType(std::string_view type);
  // Registers another template (content that lands after the manager was made).
  void AddOverlayTemplate(OverlayTemplate entry);

  // The live visible overlays, bottom first.
  std::vector<Overlay*> VisibleOverlays();
  // The live queued overlays, the active one first.
  std::vector<Overlay*> QueuedOverlays();
  // Authored fields. "_overlays": [{"prefab": template name, "type": the overlay's class}].
  void ReadFields(const plat::FieldReader& r);

 private:
  void ProcessQueueStep();
  void Prune();
  bool _parsed = false;
};
