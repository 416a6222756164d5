#pragma once
// Development aid: each click adds `amount` to a currency. Never placed in shipped scenes.
#include "ui/UIButton.hpp"

class Currency;

namespace plat {
class FieldReader;
}

class GiveCurrencyButton : public UIButton {
 public:
  Currency* currency = nullptr;  // data assets live for the process
  int amount = 0;

  // The button's fields, currency {"asset"}; amount.
  void ReadFields(const plat::FieldReader& r) override;

  void ClickAction() override;
};
