#include "economy/GiveCurrencyButton.hpp"

#include "economy/Currency.hpp"
#include "platform/core/Log.h"

void GiveCurrencyButton::ClickAction() {
  if (!currency) {
    plat::Log::Warning("GiveCurrencyButton " + object().name() + " has no currency");
    return;
  }
  currency->Add(amount);
}
