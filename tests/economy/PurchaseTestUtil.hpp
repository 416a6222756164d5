#pragma once
// Shared set-up of the purchase tests: the economy fixture with the purchase asset types
// registered, and purchases built in code on currencies the test keeps.
#include <memory>
#include <string>

#include "EconomyTestUtil.hpp"
#include "content/Catalogue.hpp"
#include "content/PurchaseContent.hpp"
#include "economy/Currency.hpp"
#include "economy/CurrencyExchangePurchase.hpp"
#include "economy/RepeatPurchase.hpp"
#include "economy/StepPurchaseInfo.hpp"
#include "platform/testing/EventCounter.h"

namespace economytest {

class PurchaseFixture : public EconomyFixture {
 protected:
  PurchaseFixture() { content::RegisterCatalogue(*engine); }

  Currency* Gems(int amount) {
    Currency* gems = Keep<Currency>("gems");
    gems->SetAmount(amount);
    return gems;
  }

  // Purchases used by scene objects must outlive the engine, as assets do in the game.
  template <class T>
  T* Own(std::unique_ptr<T> purchase) {
    T* p = purchase.get();
    kept.push_back(std::move(purchase));
    return p;
  }

  static std::unique_ptr<StepPurchaseInfo> Stepping(Currency* currency, int amount, int stepRate,
                                                    std::string id = "revive") {
    auto p = std::make_unique<StepPurchaseInfo>();
    p->_price._currency = currency;
    p->_price._amount = amount;
    p->_price._stepRate = stepRate;
    p->_price._id = std::move(id);
    return p;
  }
  static std::unique_ptr<CurrencyExchangePurchase> Exchange(Currency* paid, int cost, Currency* given,
                                                            int amountGiven) {
    auto p = std::make_unique<CurrencyExchangePurchase>();
    p->_price._currency = paid;
    p->_price._amount = cost;
    p->givenCurrency = given;
    p->amountGiven = amountGiven;
    return p;
  }
  static std::unique_ptr<RepeatPurchase> Repeat(Currency* currency, int cost) {
    auto p = std::make_unique<RepeatPurchase>();
    p->_price._currency = currency;
    p->_price._amount = cost;
    return p;
  }
};

using Counter = plat::testkit::EventCounter;

}  // namespace economytest
