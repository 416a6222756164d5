/*
 * Keeps a stack of visible overlays and a first-in, first-out queue that shows one overlay at a
 * time. AddOverlay() opens an overlay or queues it; from then on the overlay's onManagerClose and
 * onManagerDestroy events take it off the lists and bring up the next queued one. While a queued
 * overlay is shown it stands in _queue, _visibleOverlays and _activeQueueOverlay together, and
 * ProcessQueueStep() clears it from all three. The lists hold weak references, so the list getters
 * drop dead entries before they answer.
 */
#include "ui/OverlayManager.hpp"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Object.h"
#include "ui/UiFields.hpp"

namespace {

bool Contains(const std::vector<plat::Ref<Overlay>>& list, const Overlay& o) {
  // The const_cast only serves to build a reference to compare with; the overlay is not changed.
  const plat::Ref<Overlay> ref(const_cast<Overlay*>(&o));
  return std::find(list.begin(), list.end(), ref) != list.end();
}

void Remove(std::vector<plat::Ref<Overlay>>& list, const Overlay& o) {
  const plat::Ref<Overlay> ref(const_cast<Overlay*>(&o));
  std::erase(list, ref);
}

std::string DottedName(std::string name) {
  // "a::b::C" becomes "a.b.C", so both spellings compare equal.
  for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::")) name.replace(at, 2, ".");
  return name;
}

}  // namespace

void OverlayManager::InitManager() {
  ParseOverlays();
  ManagerInstance<OverlayManager>::InitManager();
}

void OverlayManager::ParseOverlays() {
  // Lookups call this too, so a template can be found before InitManager() has run; the flag makes
  // later calls cheap and keeps the warnings from repeating.
  if (_parsed) return;
  _parsed = true;
  for (const OverlayTemplate& entry : _overlays) {
    if (!entry) continue;
    // The first template listed for a type wins.
    if (_typeToOverlay.count(entry.type)) {
      LogWarning("Two overlay templates for " + entry.type + "; keeping \"" + _typeToOverlay[entry.type].name() +
                 "\", ignoring \"" + entry.prefab.name() + "\"");
      continue;
    }
    _typeToOverlay.emplace(entry.type, entry.prefab);
  }
}

void OverlayManager::AddOverlayTemplate(OverlayTemplate entry) {
  if (!entry) return;
  for (const OverlayTemplate& existing : _overlays)
    if (existing.type == entry.type && existing.prefab == entry.prefab) return;
  _overlays.push_back(entry);
  // Before the first parse the list entry is enough, as ParseOverlays() will index it. Afterwards
  // the map has to be extended here, again with the first template winning.
  if (!_parsed) return;
  if (_typeToOverlay.count(entry.type))
    LogWarning("Two overlay templates for " + entry.type + "; keeping \"" + _typeToOverlay[entry.type].name() + "\"");
  else
    _typeToOverlay.emplace(entry.type, entry.prefab);
}

plat::TemplateRef OverlayManager::GetOverlayFromType(std::string_view type) {
  ParseOverlays();
  auto it = _typeToOverlay.find(type);
  return it == _typeToOverlay.end() ? plat::TemplateRef{} : it->second;
}

Overlay* OverlayManager::GetOverlay(std::string_view type) {
  const plat::TemplateRef prefab = GetOverlayFromType(type);
  if (!prefab) {
    plat::Log::Info("The overlay you are looking for does not exist");
    return nullptr;
  }
  plat::ObjectRef copy = plat::Spawn(prefab);
  if (!copy) {
    LogError("The overlay template \"" + prefab.name() + "\" could not be instantiated");
    return nullptr;
  }
  Overlay* overlay = copy->GetComponent<Overlay>();
  // The type is authored beside the template, so it is checked against the real root. The match is
  // exact: a subclass is refused as well, and the refused copy is destroyed so that it does not
  // stay in the scene.
  if (!overlay || overlay->TypeName() != type) {
    LogError("The overlay template \"" + prefab.name() + "\" has no " + std::string(type) + " on its root");
    plat::Destroy(copy.get());
    return nullptr;
  }
  return overlay;
}

// Returns none for an empty template, a failed spawn, a root without an overlay, or a refusal by
// AddOverlay().
Overlay* OverlayManager::CreateAndAddOverlay(const plat::TemplateRef& overlayTemplate, bool queue) {
  if (!overlayTemplate) return nullptr;
  plat::ObjectRef copy = plat::Spawn(overlayTemplate);
  if (!copy) return nullptr;
  Overlay* overlay = copy->GetComponent<Overlay>();
  if (!overlay) {
    LogError("The template \"" + overlayTemplate.name() + "\" has no overlay on its root");
    plat::Destroy(copy.get());
    return nullptr;
  }
  return AddOverlay(overlay, queue);
}

Overlay* OverlayManager::AddOverlay(Overlay* overlay, bool queue) {
  if (!overlay || overlay->IsPendingDestroy()) return nullptr;
  // Set before the overlay can reach its start step; otherwise OnStart() would add it a second
  // time.
  overlay->wasAddedViaOverlayManager = true;
  if (!overlay->multipleInstancesAllowed && IsOverlayTypeInQueue(*overlay)) {
    plat::Log::Info("Overlay cannot be added!");
    plat::Destroy(&overlay->object());
    return nullptr;
  }
  if (queue) {
    // A waiting overlay stays inactive until OpenOverlay() activates it.
    overlay->object().SetActive(false);
    if (!Contains(_queue, *overlay)) _queue.emplace_back(overlay);
    overlay->onManagerDestroy.SubscribeOnce(this, &OverlayManager::QueuedOverlayDestroyed);
    // With something visible the new entry just waits; a later close or destroy event moves the
    // queue on.
    if (VisibleOverlays().empty()) ProcessQueue(*overlay);
  } else {
    OpenOverlay(*overlay);
    overlay->onManagerClose.SubscribeOnce(this, &OverlayManager::NonQueuedOverlayClosed);
    overlay->onManagerDestroy.SubscribeOnce(this, &OverlayManager::NonQueuedOverlayClosed);
  }
  return overlay;
}

void OverlayManager::OpenOverlay(Overlay& overlay) {
  overlay.object().SetActive(true);
  // Listed and sorted before it opens, so the newcomer already has the top order when its
  // listeners run and the trace is written.
  AddVisibleOverlay(overlay);
  SortOverlays();
  // Normally it opens in its start step, next frame; one that has started already opens now.
  if (overlay.HasStarted())
    overlay.Open();
  else
    overlay.OpenAfterStart();
}

// The overlay that raised the event is not needed: the step works from _activeQueueOverlay.
void OverlayManager::ProcessQueue(Overlay&) { ProcessQueueStep(); }

void OverlayManager::ProcessQueueStep() {
  if (Overlay* active = _activeQueueOverlay.PeekUntilReleased()) {
    Remove(_queue, *active);
    RemoveVisibleOverlay(*active);
    // A closed overlay raises onManagerDestroy later as well. If A stayed subscribed after B took
    // its place, A's destruction would run this step again and push B out while it is still
    // showing.
    active->onManagerClose.Unsubscribe(this, &OverlayManager::ProcessQueue);
    active->onManagerDestroy.Unsubscribe(this, &OverlayManager::ProcessQueue);
    active->onManagerDestroy.Unsubscribe(this, &OverlayManager::QueuedOverlayDestroyed);
  }
  _activeQueueOverlay.Reset();
  // Must come before front() is read: it guarantees that the first entry is alive, so the
  // dereference below holds.
  Prune();
  if (_queue.empty()) return;
  Overlay& next = *_queue.front().get();
  // Marked active before it opens, so handlers that run during the opening do not start another
  // queued overlay. It stays at the front of _queue while it is shown.
  _activeQueueOverlay = plat::Ref<Overlay>(&next);
  OpenOverlay(next);
  next.onManagerClose.SubscribeOnce(this, &OverlayManager::ProcessQueue);
  next.onManagerDestroy.SubscribeOnce(this, &OverlayManager::ProcessQueue);
}

void OverlayManager::QueuedOverlayDestroyed(Overlay& overlay) {
  // The active one moves the queue on through ProcessQueue; a waiting one just leaves.
  if (plat::Ref<Overlay>(&overlay) == _activeQueueOverlay) return;
  overlay.onManagerDestroy.Unsubscribe(this, &OverlayManager::QueuedOverlayDestroyed);
  Remove(_queue, overlay);
}

void OverlayManager::NonQueuedOverlayClosed(Overlay& overlay) {
  // Close and destroy share this handler, so both subscriptions go at the first event and the
  // second one does not repeat the work.
  overlay.onManagerClose.Unsubscribe(this, &OverlayManager::NonQueuedOverlayClosed);
  overlay.onManagerDestroy.Unsubscribe(this, &OverlayManager::NonQueuedOverlayClosed);
  RemoveVisibleOverlay(overlay);
  // A queued overlay that came while this one was up would otherwise wait for the next queuing.
  Prune();
  // Another visible overlay keeps the queue waiting, and an active queued one moves it on itself
  // through ProcessQueue().
  if (VisibleOverlays().empty() && !_activeQueueOverlay && !_queue.empty()) ProcessQueueStep();
}

void OverlayManager::SortOverlays() {
  const std::vector<Overlay*> visible = VisibleOverlays();
  // The order follows the position in the list, so the overlay added last is on top.
  for (std::size_t i = 0; i < visible.size(); ++i) visible[i]->SetSorting(GetSortingOrderForIndex(static_cast<int>(i)));
}

void OverlayManager::AddVisibleOverlay(Overlay& overlay) {
  // An overlay that is already listed keeps its place and does not move to the top.
  if (!Contains(_visibleOverlays, overlay)) _visibleOverlays.emplace_back(&overlay);
}

void OverlayManager::RemoveVisibleOverlay(Overlay& overlay) { Remove(_visibleOverlays, overlay); }

void OverlayManager::Prune() {
  std::erase_if(_queue, [](const plat::Ref<Overlay>& o) { return o.get() == nullptr; });
  std::erase_if(_visibleOverlays, [](const plat::Ref<Overlay>& o) { return o.get() == nullptr; });
}

// Returns a separate list, so callers can loop over it while handlers change _visibleOverlays. The
// pointers are good only as long as the overlays live.
std::vector<Overlay*> OverlayManager::VisibleOverlays() {
  Prune();
  std::vector<Overlay*> out;
  for (const plat::Ref<Overlay>& o : _visibleOverlays) out.push_back(o.get());
  return out;
}

std::vector<Overlay*> OverlayManager::QueuedOverlays() {
  Prune();
  std::vector<Overlay*> out;
  for (const plat::Ref<Overlay>& o : _queue) out.push_back(o.get());
  return out;
}

// Only visible overlays are compared, not waiting ones. The overlay itself is skipped, so it does
// not block its own adding.
bool OverlayManager::IsOverlayTypeInQueue(const Overlay& overlay) {
  const std::string type = overlay.TypeName();
  for (Overlay* o : VisibleOverlays())
    if (o != &overlay && o->TypeName() == type) return true;
  return false;
}

bool OverlayManager::HasVisibleOverlay() { return !VisibleOverlays().empty(); }

int OverlayManager::GetNumberOfVisibleOverlays() { return static_cast<int>(VisibleOverlays().size()); }

bool OverlayManager::HasVisibleOverlayOfType(std::string_view type) {
  for (Overlay* o : VisibleOverlays())
    if (o->TypeName() == type) return true;
  return false;
}

bool OverlayManager::HasVisibleOverlayOfType(const std::vector<std::string>& filter) {
  for (Overlay* o : VisibleOverlays()) {
    const std::string name = DottedName(o->QualifiedTypeName());
    for (const std::string& wanted : filter)
      if (DottedName(wanted) == name) return true;
  }
  return false;
}

int OverlayManager::GetSortingOrderForIndex(int index) const {
  // With the default distance of 200 and a first order of 401, index 2 gives 2 * 200 + 401 = 801.
  // Nested sorters have to stay within that distance to remain below the next overlay.
  return index * _sortingDistanceReservedForEachOverlay + FIRST_SORTING_ORDER;
}

// With one overlay visible this is 601, the order the next one to open gets.
int OverlayManager::GetSortingOrderForTop() { return GetSortingOrderForIndex(GetNumberOfVisibleOverlays()); }

void OverlayManager::ReadFields(const plat::FieldReader& r) {
  r.Read("_sortingDistanceReservedForEachOverlay", _sortingDistanceReservedForEachOverlay);
  UiFields::ReadTemplateList(r, "_overlays", _overlays);
}
