/*
 * Turns a click into a call to the currency's Add, so the new amount is stored and announced like
 * any other change. Without a currency the click only logs a warning.
 */
#include "economy/GiveCurrencyButton.hpp"

#include "economy/Currency.hpp"
#include "platform/core/Log.h"
#include "platform/scene/Assets.h"

void GiveCurrencyButton::ClickAction() {
  if (!currency) {
    plat::Log::Warning("GiveCurrencyButton " + object().name() + " has no currency");
    return;
  }
  currency->Add(amount);
}

void GiveCurrencyButton::ReadFields(const plat::FieldReader& r) {
  UIButton::ReadFields(r);
  r.ReadAsset("currency", currency);
  r.Read("amount", amount);
}
