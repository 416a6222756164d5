#pragma once
// How an animation moves between its ends: a named ease (codes 1..31: linear, then sine, quad,
// cubic, quart, quint, expo, circ, elastic, back and bounce, each in, out and in-out), or an
// authored curve of Hermite keys over normalised time (values may overshoot 0..1).
#include <memory>
#include <optional>
#include <string_view>

#include "platform/core/HermiteCurve.h"
#include "platform/scene/Assets.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenBuilder.h"

class AnimationEasingData : public plat::DataAsset {
 public:
  AnimationEasingData() = default;
  explicit AnimationEasingData(plat::Ease e) : ease(e) {}
  explicit AnimationEasingData(plat::HermiteCurve curve)
      : useAnimationCurve(true), animationCurve(std::make_shared<const plat::HermiteCurve>(std::move(curve))) {}

  bool useAnimationCurve = false;
  std::shared_ptr<const plat::HermiteCurve> animationCurve;
  plat::Ease ease = plat::Ease::OutQuad;

  // The curve when useAnimationCurve (and it has keys), else the ease.
  void SetEaseOnTween(plat::TweenBuilder& tween) const;
  // The eased value at normalised time t, as a tween set up with SetEaseOnTween would apply it.
  float Evaluate(float t) const;
  bool UsesCurve() const { return useAnimationCurve && animationCurve && !animationCurve->empty(); }

  // "ease": a code 0..31 (0: the default, OutQuad) or a name ("OutBack"). "animationCurve": a list
  // of keys, each {"time", "value", "inTangent", "outTangent"} or [time, value, in, out] (tangents
  // optional, 0). A curve switched on without keys is reported and the ease is used.
  void ReadFields(const plat::FieldReader& r) override;

  // "Linear", "InSine", ..., "InOutBounce"; none for other texts.
  static std::optional<plat::Ease> EaseFromName(std::string_view name);
  static const char* EaseName(plat::Ease e);
};
