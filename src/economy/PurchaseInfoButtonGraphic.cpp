/*
 * Writes a purchase button's cost into a text. The graphic finds its button, subscribes to its
 * info changes and immediately shows any info already held, so either of the two may start first.
 * Creation and start both run this same path, and the single subscription makes the repeat
 * harmless.
 */
#include "economy/PurchaseInfoButtonGraphic.hpp"

#include <string>

#include "economy/Price.hpp"
#include "economy/PurchaseButton.hpp"
#include "economy/PurchaseInfo.hpp"
#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"

void PurchaseInfoButtonGraphic::OnCreate() { Listen(); }

void PurchaseInfoButtonGraphic::OnStart() {
  // Only the start step warns, since a button missing at creation may still be set before then.
  if (!Listen()) plat::Log::Warning("The purchase button graphic " + object().name() + " has no purchase button");
}

bool PurchaseInfoButtonGraphic::Listen() {
  // The found button is kept in the reference, which OnDestroy later uses to unsubscribe.
  if (!_purchaseButton)
    _purchaseButton = plat::Ref<PurchaseButton>(object().GetComponentInParent<PurchaseButton>(true));
  PurchaseButton* button = _purchaseButton.get();
  if (!button) return false;
  button->OnPurchaseInfoChanged.SubscribeOnce(this, &PurchaseInfoButtonGraphic::PurchaseInfoChanged);
  // A button that took its info before this graphic listened does not announce it again.
  if (PurchaseInfo* info = button->GetPurchaseInfo()) PurchaseInfoChanged(info);
  return true;
}

void PurchaseInfoButtonGraphic::OnDestroy() {
  if (PurchaseButton* button = _purchaseButton.get())
    button->OnPurchaseInfoChanged.Unsubscribe(this, &PurchaseInfoButtonGraphic::PurchaseInfoChanged);
}

void PurchaseInfoButtonGraphic::PurchaseInfoChanged(PurchaseInfo* info) {
  plat::Text* t = costText.get();
  if (!t) return;
  const Price* price = info ? info->GetPrice() : nullptr;
  // A cost of 0 shows "0", while a missing info or price clears the text.
  t->SetText(price ? std::to_string(price->GetCostAmount()) : std::string());
}

void PurchaseInfoButtonGraphic::ReadFields(const plat::FieldReader& r) {
  r.ReadRef("_purchaseButton", _purchaseButton);
  r.ReadRef("costText", costText);
}
