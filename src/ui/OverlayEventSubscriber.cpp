/*
 * Ties Open() and Close() to the overlay's two animation events from creation until destruction.
 */
#include "ui/OverlayEventSubscriber.hpp"

#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "ui/Overlay.hpp"

void OverlayEventSubscriber::FindOverlay() {
  if (!overlay) overlay = plat::Ref<Overlay>(object().GetComponentInParent<Overlay>(true));
}

void OverlayEventSubscriber::OnCreate() {
  FindOverlay();
  if (Overlay* o = overlay.get()) {
    o->onAnimationOpen.SubscribeOnce(this, &OverlayEventSubscriber::Open);
    o->onAnimationClose.SubscribeOnce(this, &OverlayEventSubscriber::Close);
  }
}

void OverlayEventSubscriber::OnDestroy() {
  // The overlay may itself be going away when this runs, so the reference is peeked rather than
  // read with get(); the subscriptions must still come off.
  if (Overlay* o = overlay.PeekUntilReleased()) {
    o->onAnimationOpen.Unsubscribe(this, &OverlayEventSubscriber::Open);
    o->onAnimationClose.Unsubscribe(this, &OverlayEventSubscriber::Close);
  }
}

void OverlayEventSubscriber::ReadFields(const plat::FieldReader& r) { r.ReadRef("overlay", overlay); }
