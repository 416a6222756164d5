/*
 * Pays out a currency when collected and reports the token to analytics, on start and on pickup.
 * The pickup report is tied to a snake's contact, the payout to collection by any route.
 */
#include "run/CurrencyToken.hpp"

#include "economy/Currency.hpp"
#include "platform/scene/Assets.h"
#include "run/PickupAnalytics.hpp"
#include "run/TopUI.hpp"

std::string CurrencyToken::AnalyticsId() const { return currency ? currency->GetId() : std::string(); }

void CurrencyToken::OnStart() { PickupAnalytics::Appeared(AnalyticsId()); }

void CurrencyToken::CharacterHit(SnakeMover& snake) {
  // The base class checks this too, but by then a second contact would already have been reported.
  if (IsCollected()) return;
  PickupAnalytics::PickedUp(AnalyticsId());
  CollectibleObject::CharacterHit(snake);
}

void CurrencyToken::CollectReward() {
  if (currency) {
    currency->Add(amountToGive);
    // The screen feedback is a nicety: without the top of the screen the gems still count.
    if (TopUI* top = TopUI::script()) top->ShowInGameCurrencyPickup(transform().position(), currency, amountToGive);
  }
  // Raised even when no currency is set and nothing was paid.
  OnCollected.Raise(this);
}

void CurrencyToken::AddTraceFields(nlohmann::json& line) const {
  line["currency"] = AnalyticsId();
  line["amount"] = amountToGive;
}

void CurrencyToken::ReadFields(const plat::FieldReader& r) {
  CollectibleObject::ReadFields(r);
  r.Read("amountToGive", amountToGive);
  r.ReadAsset("currency", currency);
}
