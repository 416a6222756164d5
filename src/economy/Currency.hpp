#pragma once
// A spendable counted object the player earns and pays with (gems, eggs). A refused spend opens
// the currency's overlay for it, when one is authored.
#include <functional>
#include <string>

#include "economy/SpendableCountedObject.hpp"
#include "platform/scene/Engine.h"

class Currency : public SpendableCountedObject {
 public:
  // The overlay template shown when the player cannot afford something (none: an info line).
  std::string overlayIfCantAfford;

  // Opens a copy of an overlay template, not queued. The overlay manager installs it (per engine):
  // it copies the template itself, so the shared template is never opened, sorted or destroyed.
  using OverlayOpener = std::function<void(const plat::TemplateRef& overlayTemplate)>;
  static void SetOverlayOpener(OverlayOpener opener);
  // The game's opener: a refused spend opens the currency's overlay through the overlay manager
  // (made on first use), always as a copy, never the template itself. Per engine.
  static void OpenOverlaysThroughOverlayManager();

  void ShowCannotAffordOverlay();

  void ReadFields(const plat::FieldReader& r) override;
  // Listens to its own refusals while loaded.
  void OnLoaded() override;
  void OnUnloaded() override;
};
