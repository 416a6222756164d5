#pragma once
// A modal screen drawn above the game (settings, errors, egg opening, ...). Overlays are object
// templates; the OverlayManager makes a fresh copy, adds it (now or queued), and the copy opens when
// its start step runs. Open() raises onAnimationOpen (animations and sound listen), Close() raises
// onAnimationClose and onManagerClose, and the copy destroys itself once its close animations are done
// (at once when none plays). Copies are never reused.
//
// Close() acts once: a second call while the overlay is closing does nothing, and a Close() before the
// overlay opened cancels the opening.
//
// The trace gets "OverlayOpened", "OverlayClosed" and "OverlayDestroyed" with the overlay's kind and
// sorting order.
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace plat {
class Camera;
class FieldReader;
class Graphic;
}  // namespace plat

class Overlay : public plat::Component {
 public:
  using OverlayAnimationEvent = plat::Event<>;
  using OverlayManagerEvent = plat::Event<Overlay&>;

  OverlayAnimationEvent onAnimationOpen;
  OverlayAnimationEvent onAnimationClose;
  OverlayManagerEvent onManagerDestroy;
  OverlayManagerEvent onManagerClose;
  bool multipleInstancesAllowed = true;
  bool _isOpen = false;
  bool _openAfterStart = false;
  bool _turnOffBlockingMaskWhenClosing = false;
  plat::Ref<plat::Camera> targetCamera;
  bool wasAddedViaOverlayManager = false;
  // The full-screen graphic that keeps touches from reaching the game; looked up as the child named
  // "BlockingMask" when not set.
  plat::Ref<plat::Graphic> _blockingMask;

  // Virtual operations, in slot order.
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  virtual void Open();
  virtual void Close();

  void AddToManager(bool addToQueue);
  void SetSorting(int startOrder);
  void OpenAfterStart();
  void OpenAnimationComplete();
  void TurnOffBlockingMask();
  void CloseAnimationComplete();
  bool IsOpen() const { return _isOpen; }
  bool IsClosing() const { return _closing; }
  void DisableAllButtonInteraction();
  // The template this overlay was made from ("SettingsOverlay"); the object's name when made in code.
  std::string Kind() const;
  // Its canvas's sorting order (0 without a canvas).
  int SortingOrder() const;

  // The analytics name: the object's name without "Overlay" and "Clone" ("SettingsOverlay(Clone)" ->
  // "Settings()").
  static std::string TrackingName(std::string name);
  // The settings a template file authors, by member name; a subclass reads its base's first.
  virtual void ReadFields(const plat::FieldReader& r);

 protected:
  Overlay() = default;

 private:
  void TraceState(const char* event) const;
  bool _closing = false;
};
