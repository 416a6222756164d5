#pragma once
// Development aid: each click adds `amount` to a currency. Never placed in shipped scenes.
#include "ui/UIButton.hpp"

class Currency;

class GiveCurrencyButton : public UIButton {
 public:
  Currency* currency = nullptr;  // data assets live for the process
  int amount = 0;

  void ClickAction() override;
};
