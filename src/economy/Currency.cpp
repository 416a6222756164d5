/*
 * Opens an overlay when a spend is refused. While loaded, the currency listens to its own
 * OnCannotAfford event, whose handler loads the template named by overlayIfCantAfford and hands it
 * to an installed opener function. The opener has to be installed first, or a refusal ends in a
 * warning.
 */
#include "economy/Currency.hpp"

#include "platform/core/Log.h"
#include "platform/scene/PerEngine.h"
#include "ui/OverlayManager.hpp"

namespace {

const plat::ListenerKey kCannotAffordKey("Currency.ShowCannotAffordOverlay");

Currency::OverlayOpener& Opener() {
  // One opener is kept per engine. It is returned by reference, so SetOverlayOpener can assign to
  // it.
  static plat::PerEngine<Currency::OverlayOpener> opener;
  return opener.Get();
}

}  // namespace

void Currency::SetOverlayOpener(OverlayOpener opener) { Opener() = std::move(opener); }

void Currency::OpenOverlaysThroughOverlayManager() {
  SetOverlayOpener([](const plat::TemplateRef& overlayTemplate) {
    if (OverlayManager* manager = OverlayManager::script()) manager->CreateAndAddOverlay(overlayTemplate, false);
  });
}

void Currency::ShowCannotAffordOverlay() {
  if (overlayIfCantAfford.empty()) {
    plat::Log::Info("MISSING OVERLAY FOR CANT AFFORD!");
    return;
  }
  // Both the template and the opener belong to the current engine, so this check must come before
  // either is fetched.
  if (!plat::Engine::HasCurrent()) return;
  const plat::TemplateRef overlay = plat::Engine::Current().LoadTemplate(overlayIfCantAfford);
  if (!overlay) {
    plat::Log::Warning("The overlay \"" + overlayIfCantAfford + "\" for a refused spend of " + GetId() +
                       " does not exist");
    return;
  }
  const OverlayOpener& open = Opener();
  if (!open) {
    plat::Log::Warning("No overlay manager is running to open \"" + overlayIfCantAfford + "\"");
    return;
  }
  open(overlay);
}

void Currency::ReadFields(const plat::FieldReader& r) {
  SpendableCountedObject::ReadFields(r);
  r.Read("overlayIfCantAfford", overlayIfCantAfford);
}

void Currency::OnLoaded() {
  // OnUnloaded removes the handler by this same owner and key, so the two calls must stay in step;
  // the lambda holds a raw this pointer.
  OnCannotAfford.SubscribeOnce(plat::Owner::Asset(this), kCannotAffordKey,
                               [this](CountedObject&) { ShowCannotAffordOverlay(); });
}

void Currency::OnUnloaded() {
  OnCannotAfford.Unsubscribe(plat::Owner::Asset(this), kCannotAffordKey);
  SpendableCountedObject::OnUnloaded();
}
