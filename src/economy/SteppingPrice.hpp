#pragma once
// A price that rises by a fixed step after each purchase: amount + stepRate x step. The step is
// kept in the preference store under `_id` + "_" + the currency's id + "_step", so it survives
// restarts until someone resets it (the revive price is reset at the start of every run).
#include <string>
#include <utility>

#include "economy/IHaveUniqueId.hpp"
#include "economy/Price.hpp"

class SteppingPrice : public Price, public IHaveUniqueId {
 public:
  static constexpr const char* STEP_SAVE_PREFIX = "step";  // reserved; the key uses the suffix "_step"

  std::string _id;  // must not be empty
  int _stepRate = 0;

  SteppingPrice() = default;
  SteppingPrice(std::string id, Currency* currency, int amount, int stepRate)
      : Price(currency, amount), _id(std::move(id)), _stepRate(stepRate) {}

  // Base amount plus rate x step, computed wide and clamped into the int range.
  int GetCostAmount() const override;
  // Pays as a plain price; a successful payment advances the step.
  bool SpendCurrency() override;
  // The store key of the step. Reports a missing `_id` or currency on every access and still
  // answers the key built from what there is.
  std::string GetId() const override;

  int CurrentStep() const;
  void SetStep(int step);
  void ResetStep() { SetStep(0); }
  // Not stored: the rate is a setting.
  void SetRate(int rate) { _stepRate = rate; }
  void IncreaseStep();

  // The plain price's fields plus "_id" and "_stepRate".
  void ReadFields(const plat::FieldReader& r) override;
};
