/*
 * Ties a button to one purchase info: clicks become purchases, and price or balance changes become
 * the button's look. CanClick records whether the price alone refused, and OnRefused consumes that
 * record when the denied event comes. On an accepted click, ClickAction marks the purchase as its
 * own around Buy(), which raises OnBuy before returning and so reaches PurchaseBought.
 */
#include "economy/PurchaseButton.hpp"

#include <utility>

#include "economy/Currency.hpp"
#include "economy/Price.hpp"
#include "economy/PurchaseInfo.hpp"
#include "frame/Trace.hpp"
#include "platform/core/Log.h"
#include "platform/scene/Object.h"

void PurchaseButton::OnCreate() {
  UIButton::OnCreate();
  OnClickDenied.Subscribe(this, &PurchaseButton::OnRefused);
}

void PurchaseButton::OnStart() { SetPurchaseInfo(GetInitialPurchaseInfo()); }

void PurchaseButton::OnDestroy() {
  OnClickDenied.Unsubscribe(this, &PurchaseButton::OnRefused);
  StopListening(_purchaseInfo);
  FollowPrice(nullptr);
}

void PurchaseButton::Enable() {
  UIButton::Enable();
  ShowAffordability();
}

void PurchaseButton::FollowPrice(PurchaseInfo* info) {
  // Both connections are dropped first, so a null info or one without a price leaves nothing
  // followed.
  _priceChanged = {};
  _ownedChanged = {};
  Price* price = info ? info->GetPrice() : nullptr;
  if (!price) return;
  _priceChanged = price->OnAmountUpdate.Subscribe(this, &PurchaseButton::ShowAffordability);
  if (Currency* currency = price->GetCurrency())
    _ownedChanged = currency->OnChange.Subscribe(plat::Owner(this), plat::ListenerKey("PurchaseButton.owned"),
                                                 [this](CountedObject&) { ShowAffordability(); });
}

void PurchaseButton::ShowAffordability() {
  if (!IsEnabled()) return;
  const bool affordable = !_purchaseInfo || _purchaseInfo->CanAfford();
  // An unchanged look stops here, so the trace records changes rather than every balance update.
  if (affordable == IsVisuallyEnabled()) return;
  if (affordable)
    SetVisuallyEnabled();
  else
    SetVisuallyDisabled();
  Trace::Write("ButtonLook", {{"button", object().name()}, {"enabled", affordable}});
}

bool PurchaseButton::CanClick() {
  // Cleared before the other checks, so an earlier price refusal can't be blamed for a click
  // refused on other grounds.
  _cannotAfford = false;
  if (!UIButton::CanClick()) return false;
  if (!_purchaseInfo) {
    plat::Log::Warning("The purchase button " + object().name() + " has nothing to buy");
    return false;
  }
  _cannotAfford = !_purchaseInfo->CanAfford();
  return !_cannotAfford;
}

void PurchaseButton::OnRefused() {
  // An inactive button or a screen in the wrong state refuses silently; only the price speaks up.
  if (!std::exchange(_cannotAfford, false) || !_purchaseInfo) return;
  if (const Price* price = _purchaseInfo->GetPrice()) price->RefuseSpend();
}

void PurchaseButton::ClickAction() {
  PurchaseInfo* info = _purchaseInfo;
  if (!info) return;
  // Subscribing must come before Buy(), because OnBuy is raised inside that call.
  Listen(info);
  _buyPending = true;
  info->Buy();
  // Even when the delivery destroyed the button (a screen closing itself), its memory stays until
  // the frame's destroy phase.
  _buyPending = false;
}

void PurchaseButton::SetPurchaseInfo(PurchaseInfo* info) {
  // Only a button that already listens, having been clicked, moves its subscription; otherwise the
  // first click subscribes.
  if (info != _purchaseInfo && _purchaseInfo &&
      _purchaseInfo->OnBuy.IsSubscribed(this, &PurchaseButton::OnInfoBought)) {
    StopListening(_purchaseInfo);
    Listen(info);
  }
  _purchaseInfo = info;
  FollowPrice(info);
  ShowAffordability();
  // Raised last, once the info is stored and the look updated, and also when the same info is set
  // again.
  OnPurchaseInfoChanged.Raise(info);
}

void PurchaseButton::OnInfoBought() {
  // Another button's purchase of the same info is not this button's to deliver.
  if (!_buyPending) return;
  // Cleared before delivery, so another OnBuy raised during PurchaseBought isn't delivered twice.
  _buyPending = false;
  PurchaseBought();
}

void PurchaseButton::Listen(PurchaseInfo* info) {
  if (info) info->OnBuy.SubscribeOnce(this, &PurchaseButton::OnInfoBought);
}

void PurchaseButton::StopListening(PurchaseInfo* info) {
  if (info) info->OnBuy.Unsubscribe(this, &PurchaseButton::OnInfoBought);
}
