#include "frame/PauseableLifetime.hpp"

#include <algorithm>

#include "platform/scene/Engine.h"

void PauseableLifetime::RemoveAfter(float seconds) { _removeIn = std::max(seconds, 0.0f); }

void PauseableLifetime::UpdateWithPause() {
  if (_removeIn < 0) return;
  _removeIn -= deltaTime;
  if (_removeIn > 0) return;
  _removeIn = -1;
  LifetimeOver();
}

void PauseableLifetime::LifetimeOver() { plat::Destroy(&object()); }

void PauseableLifetime::Describe(nlohmann::json& out) const {
  PauseableCustom::Describe(out);
  if (_removeIn >= 0) out["removeIn"] = _removeIn;
}
