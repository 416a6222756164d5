/*
 * Keeps a text in step with a purchase info's price by redrawing on its OnBuy. That event comes
 * after delivery, so a price changed by the delivery is already the new one when ShowPrice reads
 * it.
 */
#include "economy/PurchaseInfoPrice.hpp"

#include "economy/Price.hpp"
#include "economy/PurchaseInfo.hpp"
#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"

void PurchaseInfoPrice::OnCreate() {
  // Silent here because the info may still be filled in; OnStart repeats the set-up and warns if
  // it is absent.
  if (!_purchaseInfo) return;
  _purchaseInfo->OnBuy.SubscribeOnce(this, &PurchaseInfoPrice::ShowPrice);
  ShowPrice();
}

void PurchaseInfoPrice::OnStart() {
  if (!_purchaseInfo) {
    plat::Log::Warning("The purchase price display " + object().name() + " has no purchase info");
    return;
  }
  _purchaseInfo->OnBuy.SubscribeOnce(this, &PurchaseInfoPrice::ShowPrice);
  ShowPrice();
}

void PurchaseInfoPrice::OnDestroy() {
  if (_purchaseInfo) _purchaseInfo->OnBuy.Unsubscribe(this, &PurchaseInfoPrice::ShowPrice);
}

void PurchaseInfoPrice::ShowPrice() {
  plat::Text* t = _text.get();
  if (!t || !_purchaseInfo) return;
  const Price* price = _purchaseInfo->GetPrice();
  t->SetText(price ? price->GetFormattedPrice() : std::string());
}

void PurchaseInfoPrice::ReadFields(const plat::FieldReader& r) {
  r.ReadAsset("_purchaseInfo", _purchaseInfo);
  r.ReadRef("_text", _text);
}
