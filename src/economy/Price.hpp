#pragma once
// What something costs: an amount of one currency. A price without a currency is free to afford
// and charges nothing. Prices are plain records embedded in purchase assets and components; their
// listeners belong to the record, so a price is neither copied nor moved.
#include <string>
#include <string_view>

#include "platform/core/Event.h"

namespace plat {
class FieldReader;
}

class Currency;

class Price {
 public:
  Currency* _currency = nullptr;  // data assets live for the process
  int _amount = 0;
  // Raised by SetAmount.
  plat::Event<> OnAmountUpdate;

  Price() = default;
  Price(Currency* currency, int amount) : _currency(currency), _amount(amount) {}
  Price(const Price&) = delete;
  Price& operator=(const Price&) = delete;
  virtual ~Price() = default;

  // Virtual operations, in slot order.
  // "price_" followed by the currency's id ("price_" alone without a currency).
  virtual std::string ToString() const;
  virtual int GetCostAmount() const;
  // Pays GetCostAmount(); whether it was paid. Without a currency nothing is charged and it succeeds.
  // A refusal runs the currency's own refusal path (OnCannotAfford).
  virtual bool SpendCurrency();

  bool CanAfford() const;
  // A purchase of this price was refused before paying (a button that cannot afford it): runs the
  // currency's refusal path as a refused payment would. Nothing is charged.
  void RefuseSpend() const;
  std::string GetFormattedPrice() const;
  Currency* GetCurrency() const { return _currency; }
  void SetCountedObject(Currency* currency) { _currency = currency; }
  void SetAmount(int amount);
  // How far the player is toward paying it, in [0, 1]: 0 with nothing owned, 1 when free or without
  // a currency.
  float GetProgress() const;
  // What is still missing toward the base amount (never negative; 0 without a currency).
  int AmountRemainingToBuy() const;

  // The record's fields ("_currency" as {"asset": name}, "_amount").
  virtual void ReadFields(const plat::FieldReader& r);
  // Reads the record held in `field` of an asset into `price`; an absent field leaves it as it is.
  static void ReadRecord(const plat::FieldReader& r, std::string_view field, Price& price);
};
