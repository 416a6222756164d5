/*
 * Reads an easing choice from authored JSON and applies it either to a tween or to a single value.
 * ReadFields fills the flag, the ease and the curve; SetEaseOnTween and Evaluate then both ask
 * UsesCurve(), so they agree on which one plays. A faulty ease or curve is reported and the
 * earlier value stays.
 */
#include "ui/AnimationEasingData.hpp"

#include <array>
#include <string>
#include <vector>

namespace {

// In code order, so index + 1 is the authored code.
constexpr std::array<const char*, 31> kEaseNames = {
    "Linear",       "InSine",     "OutSine",   "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
    "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
    "InExpo",       "OutExpo",    "InOutExpo", "InCirc",    "OutCirc",    "InOutCirc", "InElastic",   "OutElastic",
    "InOutElastic", "InBack",     "OutBack",   "InOutBack", "InBounce",   "OutBounce", "InOutBounce",
};

// On false the key may be half filled, so the caller has to drop it. Tangents left out keep what
// the key already held.
bool ReadKey(const nlohmann::json& item, plat::Keyframe& key) {
  auto number = [](const nlohmann::json& v, float& out) {
    if (!v.is_number()) return false;
    out = v.get<float>();
    return true;
  };
  if (item.is_array()) {
    if (item.size() < 2 || item.size() > 4) return false;
    // Same order as the array items: [0, 1, 2] sets time, value and inTangent and leaves
    // outTangent alone.
    float* parts[] = {&key.time, &key.value, &key.inTangent, &key.outTangent};
    for (std::size_t i = 0; i < item.size(); ++i)
      if (!number(item[i], *parts[i])) return false;
    return true;
  }
  if (!item.is_object() || !item.contains("time") || !item.contains("value")) return false;
  if (!number(item["time"], key.time) || !number(item["value"], key.value)) return false;
  if (item.contains("inTangent") && !number(item["inTangent"], key.inTangent)) return false;
  if (item.contains("outTangent") && !number(item["outTangent"], key.outTangent)) return false;
  return true;
}

}  // namespace

// The match is exact and case-sensitive. OutBack sits at index 26 and so becomes code 27; the cast
// relies on plat::Ease numbering its values in the order of the table.
std::optional<plat::Ease> AnimationEasingData::EaseFromName(std::string_view name) {
  for (std::size_t i = 0; i < kEaseNames.size(); ++i)
    if (name == kEaseNames[i]) return static_cast<plat::Ease>(i + 1);
  return std::nullopt;
}

const char* AnimationEasingData::EaseName(plat::Ease e) {
  const int code = static_cast<int>(e);
  if (code >= 1 && code <= static_cast<int>(kEaseNames.size())) return kEaseNames[code - 1];
  return "OutQuad";  // unset and unknown eases play as the default
}

void AnimationEasingData::SetEaseOnTween(plat::TweenBuilder& tween) const {
  if (UsesCurve())
    tween.Curve(animationCurve);
  else
    tween.Ease(ease);
}

float AnimationEasingData::Evaluate(float t) const {
  if (UsesCurve()) return animationCurve->Evaluate(t);
  return plat::Evaluate(ease, t);
}

void AnimationEasingData::ReadFields(const plat::FieldReader& r) {
  r.Read("useAnimationCurve", useAnimationCurve);
  if (const nlohmann::json* v = r.Raw("ease")) {
    // A code written as 5.0 is parsed as a float, not an integer, and ends in the last branch.
    if (v->is_number_integer()) {
      const int code = v->get<int>();
      if (code >= 0 && code <= static_cast<int>(kEaseNames.size()))
        ease = plat::EaseFromCode(code);
      else
        r.Error("ease", "expected an ease code from 0 to 31");
    } else if (v->is_string()) {
      if (auto e = EaseFromName(v->get<std::string>()))
        ease = *e;
      else
        r.Error("ease", "names no ease");
    } else {
      r.Error("ease", "expected an ease code or name");
    }
  }
  if (const nlohmann::json* v = r.Raw("animationCurve")) {
    // Keys gather in a local list, so one bad key rejects the whole list and leaves the curve as
    // it was.
    std::vector<plat::Keyframe> keys;
    bool ok = v->is_array();
    if (ok) {
      for (const nlohmann::json& item : *v) {
        plat::Keyframe key;
        if (!ReadKey(item, key)) {
          ok = false;
          break;
        }
        keys.push_back(key);
      }
    }
    // An empty list passes and makes a curve without keys, which UsesCurve() then treats as none.
    if (ok)
      animationCurve = std::make_shared<const plat::HermiteCurve>(std::move(keys));
    else
      r.Error("animationCurve", "expected a list of keys {time, value, inTangent, outTangent}");
  }
  // Has to come after both reads, since it judges the flag and the curve together.
  if (useAnimationCurve && !UsesCurve()) r.Error("animationCurve", "has no keys; the ease is used instead");
}
