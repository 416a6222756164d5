/*
 * Builds the list of mixer values entry by entry: an entry that is no object or names no parameter
 * is reported and dropped without losing the others, and the finished list replaces the old one
 * only at the end.
 */
#include "presentation/AudioGroupState.hpp"

#include <algorithm>

#include "ui/AnimationEasingData.hpp"

bool AudioGroupState::Sets(const std::string& parameter) const {
  return std::any_of(stateValues.begin(), stateValues.end(),
                     [&](const StateValue& v) { return v.exposedParameter == parameter; });
}

void AudioGroupState::ReadFields(const plat::FieldReader& r) {
  const nlohmann::json* list = r.Raw("stateValues");
  // With nothing to read, stateValues stays as it was; an empty array, by contrast, clears it.
  if (!list) return;
  if (!list->is_array()) return r.Error("stateValues", "expected a list of values");
  std::vector<StateValue> values;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& item = (*list)[i];
    const std::string where = "stateValues[" + std::to_string(i) + "]";
    if (!item.is_object()) {
      r.Error(where, "expected {\"exposedParameter\", \"volume\", \"time\", \"ease\"}");
      continue;
    }
    const plat::FieldReader fields = r.Nested(item, where);
    StateValue v;
    fields.Read("exposedParameter", v.exposedParameter);
    fields.Read("volume", v.volume);
    fields.Read("time", v.time);
    // A bad ease costs only the ease: the value keeps InOutQuad and is still added. Code 31 is
    // taken; 32 and 2.5 are reported.
    if (const nlohmann::json* ease = fields.Raw("ease")) {
      if (ease->is_number_integer() && ease->get<int>() >= 1 && ease->get<int>() <= 31) {
        v.ease = static_cast<plat::Ease>(ease->get<int>());
      } else if (ease->is_string() && AnimationEasingData::EaseFromName(ease->get<std::string>())) {
        v.ease = *AnimationEasingData::EaseFromName(ease->get<std::string>());
      } else {
        fields.Error("ease", "expected an ease name or a code 1..31");
      }
    }
    // Checked after the ease, so an entry with both faults gets both reports.
    if (v.exposedParameter.empty()) {
      fields.Error("exposedParameter", "names no mixer parameter");
      continue;
    }
    values.push_back(std::move(v));
  }
  stateValues = std::move(values);
}
