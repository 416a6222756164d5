#pragma once
// An interface button that buys one purchase info. It refuses clicks the player cannot pay (with
// the button's usual denied feedback), and such a refusal runs the price's refusal path: the
// currency says what is missing (its "cannot afford" overlay). A click subscribes PurchaseBought()
// to the info's OnBuy and buys; the button delivers only for purchases its own click started, since
// every button sharing a purchase info hears all of its OnBuy. While the player cannot pay, the button
// looks disabled (greyed by its visual indicators); the look follows the amount owned and the price
// as they change, and is traced ("ButtonLook").
#include "platform/core/Event.h"
#include "ui/UIButton.hpp"

class PurchaseInfo;

class PurchaseButton : public UIButton {
 public:
  plat::Event<PurchaseInfo*> OnPurchaseInfoChanged;

  // Listens to its own refused clicks.
  void OnCreate() override;
  // Takes GetInitialPurchaseInfo().
  void OnStart() override;
  void OnDestroy() override;
  // Enabled again, it looks enabled only when the purchase can be paid.
  void Enable() override;

  // Virtual operations, in slot order after the base button's.
  void ClickAction() override;
  // The base button's check, and the purchase can be afforded.
  bool CanClick() override;
  // A purchase this button started has been paid and delivered.
  virtual void PurchaseBought() = 0;
  virtual PurchaseInfo* GetInitialPurchaseInfo() = 0;

  // Stores the info and raises OnPurchaseInfoChanged. A listening button moves its listening over
  // to the new info, so an info it no longer buys never calls it again.
  void SetPurchaseInfo(PurchaseInfo* info);
  PurchaseInfo* GetPurchaseInfo() const { return _purchaseInfo; }

 protected:
  PurchaseButton() = default;

  PurchaseInfo* _purchaseInfo = nullptr;  // data assets live for the process

 private:
  void OnInfoBought();
  // A refused click: when only the price refused it, the price's refusal path runs, once per click.
  void OnRefused();
  void Listen(PurchaseInfo* info);
  void StopListening(PurchaseInfo* info);
  // Follows the price of `info` (its amount and the currency owned), and no other.
  void FollowPrice(PurchaseInfo* info);
  // The look for whether the purchase can be paid now; an inactive button keeps its disabled look.
  void ShowAffordability();

  bool _buyPending = false;    // inside this button's own Buy()
  bool _cannotAfford = false;  // the last CanClick() refused for the price alone
  plat::ScopedConnection _priceChanged, _ownedChanged;
};
