/*
 * Derives the cost from a step counter that is read from the preference store on each call, so no
 * copy here can go stale. Spending runs the plain price's payment first and then writes the step
 * back one higher.
 */
#include "economy/SteppingPrice.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "economy/Currency.hpp"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Assets.h"

namespace {
int ClampToInt(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX)); }
}  // namespace

// With _amount 10, _stepRate 5 and a stored step of 3, the cost is 25.
int SteppingPrice::GetCostAmount() const {
  // A long-lived step times a large rate must not wrap round to a small or negative cost.
  return ClampToInt(static_cast<std::int64_t>(_amount) + static_cast<std::int64_t>(_stepRate) * CurrentStep());
}

bool SteppingPrice::SpendCurrency() {
  // A refused payment returns before the step moves, so the cost stays the same.
  if (!Price::SpendCurrency()) return false;
  IncreaseStep();
  return true;
}

std::string SteppingPrice::GetId() const {
  if (_id.empty()) plat::Log::Error("_id not set for a SteppingPrice");
  if (!_currency) plat::Log::Error("currency not set for the SteppingPrice \"" + _id + "\"");
  // Prices with the same _id and currency share one step.
  return _id + "_" + (_currency ? _currency->GetId() : std::string()) + "_step";
}

int SteppingPrice::CurrentStep() const { return plat::PlayerPrefs::GetInt(GetId(), 0); }

void SteppingPrice::SetStep(int step) { plat::PlayerPrefs::SetInt(GetId(), step); }

void SteppingPrice::IncreaseStep() { SetStep(ClampToInt(static_cast<std::int64_t>(CurrentStep()) + 1)); }

void SteppingPrice::ReadFields(const plat::FieldReader& r) {
  Price::ReadFields(r);
  r.Read("_id", _id);
  r.Read("_stepRate", _stepRate);
  if (_id.empty()) r.Error("_id", "must not be empty");
}
