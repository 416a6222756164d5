#pragma once
// A token worth some of a currency (a gem, an egg). The amount is added at once; the top of the
// screen shows it flying to its counter when that currency has feedback there.
#include <string>

#include "platform/core/Event.h"
#include "run/CollectibleObject.hpp"

class Currency;

class CurrencyToken : public CollectibleObject {
 public:
  plat::Event<CurrencyToken*> OnCollected;
  int amountToGive = 1;
  Currency* currency = nullptr;

  // Reports that a token appeared.
  void OnStart() override;
  void CharacterHit(SnakeMover& snake) override;

  // HitableElement's and CollectibleObject's fields, amountToGive, currency {"asset"}.
  void ReadFields(const plat::FieldReader& r) override;

 protected:
  void CollectReward() override;
  void AddTraceFields(nlohmann::json& line) const override;

 private:
  std::string AnalyticsId() const;
};
