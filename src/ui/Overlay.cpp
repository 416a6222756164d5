/*
 * Runs one overlay's life: creation binds its canvas to the interface camera and the "UI" layer,
 * the start step opens it or hands it to the OverlayManager, and closing ends with the destruction
 * of its object. _openAfterStart, _isOpen and _closing hold the state; _closing is never reset, so
 * an overlay that has closed cannot open again. On close the animation event comes before the
 * manager event, and destruction waits for the close animations that the first event started.
 */
#include "ui/Overlay.hpp"

#include "frame/Layers.hpp"
#include "frame/Trace.hpp"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "services/analytics/AnalyticsManager.hpp"
#include "ui/CameraUtils.hpp"
#include "ui/LayerSortingOrder.hpp"
#include "ui/OverlayAnimationHandler.hpp"
#include "ui/OverlayManager.hpp"
#include "ui/UIButton.hpp"

namespace {

void EraseAll(std::string& s, std::string_view what) {
  // Each search starts from the front again, so a word formed by an erase goes too:
  // "OverOverlaylay" becomes "Overlay", then "". The word must not be empty, as an empty one is
  // found at 0 forever.
  for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what)) s.erase(at, what.size());
}

}  // namespace

std::string Overlay::TrackingName(std::string name) {
  EraseAll(name, "Overlay");
  EraseAll(name, "Clone");
  return name;
}

void Overlay::OnCreate() {
  targetCamera = plat::Ref<plat::Camera>(CameraUtils::FindCameraByName(Layers::kInterfaceCamera));
  if (plat::Canvas* canvas = object().GetComponent<plat::Canvas>()) {
    // When no camera has that name, the canvas keeps the one it has.
    if (plat::Camera* camera = targetCamera.get()) canvas->SetCamera(camera);
    canvas->SetSortingLayer("UI");
  }
  if (OverlayAnimationHandler* handler = object().GetComponent<OverlayAnimationHandler>())
    handler->OnOpenAnimationsDone.SubscribeOnce(this, &Overlay::OpenAnimationComplete);
}

void Overlay::OnStart() {
  if (!wasAddedViaOverlayManager) {
    // Placed directly in a scene: it goes through the manager like every other overlay. The manager
    // opens it at once, as its start step is running now.
    if (OverlayManager* manager = OverlayManager::script()) manager->AddOverlay(this, false);
    return;
  }
  // Close() clears this flag, so an overlay closed before its start step stays shut.
  if (_openAfterStart) Open();
}

void Overlay::OnDestroy() {
  TraceState("OverlayDestroyed");
  // Raised without regard to Close(), so the manager also hears of an overlay that was destroyed
  // directly.
  onManagerDestroy.Raise(*this);
}

void Overlay::Open() {
  if (_isOpen || _closing) return;
  _openAfterStart = false;
  TraceState("OverlayOpened");
  onAnimationOpen.Raise();
  if (AnalyticsManager* analytics = AnalyticsManager::script())
    analytics->TrackEvent("overlay:open:" + AnalyticsManager::MakeEventNameSafe(TrackingName(object().name())));
  _isOpen = true;
}

void Overlay::Close() {
  if (_closing) return;
  // Set before any event is raised, so a listener that calls Close() again returns at once instead
  // of starting a second close.
  _closing = true;
  _isOpen = false;
  _openAfterStart = false;
  // Done before the animations start, so the mask no longer holds back touches while they play.
  if (_turnOffBlockingMaskWhenClosing) TurnOffBlockingMask();
  TraceState("OverlayClosed");
  // A listener may destroy the overlay during either event. The weak reference is then empty, and
  // the method returns before it touches a member again.
  const plat::Ref<Overlay> self(this);
  onAnimationClose.Raise();
  if (!self) return;
  onManagerClose.Raise(*this);
  if (!self) return;
  plat::Log::Info(object().name());
  // Wait for the close animations that started; with none running (none authored, or all done at
  // once) nothing would ever finish the overlay, so it goes now.
  OverlayAnimationHandler* handler = object().GetComponent<OverlayAnimationHandler>();
  // onAnimationClose has been raised by now, so the close animations it started are already
  // counted.
  if (handler && handler->_currentCloseAnimations > 0) {
    handler->OnCloseAnimationsDone.SubscribeOnce(this, &Overlay::CloseAnimationComplete);
    return;
  }
  plat::Destroy(&object());
}

void Overlay::AddToManager(bool addToQueue) {
  plat::Log::Info("ADD TO MANAGER NAME : " + object().name());
  if (OverlayManager* manager = OverlayManager::script()) manager->AddOverlay(this, addToQueue);
}

void Overlay::SetSorting(int startOrder) {
  // The root sorter takes startOrder and the nested ones add their offsets: with 601, a sorter
  // authored at 5 below it gets 606. Without a sorter on the root the order stays as it is.
  if (LayerSortingOrder* sorter = object().GetComponent<LayerSortingOrder>()) sorter->SetSortingOrder(startOrder, true);
}

void Overlay::OpenAfterStart() {
  if (!_openAfterStart) _openAfterStart = true;
}

void Overlay::OpenAnimationComplete() {
  if (_isOpen) plat::Log::Info("DONE SHOWING!");
}

void Overlay::TurnOffBlockingMask() {
  // The child is looked up only while no mask is set, and the result is kept. With no such child,
  // or no graphic on it, there is nothing to switch off.
  if (!_blockingMask)
    if (plat::Object* mask = object().FindChild("BlockingMask"))
      _blockingMask = plat::Ref<plat::Graphic>(mask->GetComponent<plat::Graphic>());
  if (plat::Graphic* mask = _blockingMask.get()) mask->SetHitTestTarget(false);
}

void Overlay::CloseAnimationComplete() {
  if (OverlayAnimationHandler* handler = object().GetComponent<OverlayAnimationHandler>())
    handler->OnCloseAnimationsDone.Unsubscribe(this, &Overlay::CloseAnimationComplete);
  plat::Destroy(&object());
}

void Overlay::DisableAllButtonInteraction() {
  for (UIButton* button : object().GetComponentsInChildren<UIButton>(true)) button->SetEnabled(false);
}

std::string Overlay::Kind() const { return Trace::Kind(object()); }

// TraceState() calls this from OnDestroy(), which is why it walks the component list itself. The
// first canvas found decides.
int Overlay::SortingOrder() const {
  // Read while the overlay is being destroyed too, when its canvas is already marked.
  for (const auto& c : object().components())
    if (const auto* canvas = dynamic_cast<const plat::Canvas*>(c.get())) return canvas->sortingOrder();
  return 0;
}

void Overlay::TraceState(const char* event) const {
  Trace::Write(event, {{"kind", Kind()}, {"order", SortingOrder()}});
}

void Overlay::ReadFields(const plat::FieldReader& r) {
  r.Read("multipleInstancesAllowed", multipleInstancesAllowed);
  r.Read("_turnOffBlockingMaskWhenClosing", _turnOffBlockingMaskWhenClosing);
  r.ReadRef("_blockingMask", _blockingMask);
}
