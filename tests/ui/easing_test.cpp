// Timing and easing records: every authored ease code through AnimationEasingData, names, curves,
// random timings, reports for bad fields, and the shipped interface assets.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "../common/ScratchAssets.hpp"
#include "UiTestUtil.hpp"
#include "content/Catalogue.hpp"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/tween/Tweens.h"
#include "ui/ColorSwatch.hpp"
#include "ui/UISettings.hpp"

using namespace plat;
using uitest::kDt;

namespace {

// Penner's equations, written out here from the published forms.
double OutBounce(double t) {
  // n is d squared, so the first parabola n * t * t reaches exactly 1 at t = 1 / d.
  const double n = 7.5625, d = 2.75;
  // A parabola with its lowest point `base` at t = centre / d. The pieces meet at 1: at t = 2 / d
  // the second gives 7.5625 * (0.5 / 2.75)^2 + 0.75 = 0.25 + 0.75, and at t = 1 the last gives
  // 0.015625 + 0.984375.
  auto arc = [&](double centre, double base) { return n * (t - centre / d) * (t - centre / d) + base; };
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return arc(1.5, 0.75);
  if (t < 2.5 / d) return arc(2.25, 0.9375);
  return arc(2.625, 0.984375);
}

double Penner(int code, double t) {
  const double pi = 3.14159265358979323846;
  const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1, c4 = 2 * pi / 3, c5 = 2 * pi / 4.5;
  // From code 2 on, the codes come in groups of three, one group per family. Code 24 gives 22 / 3
  // = 7 and 22 % 3 = 1, elastic out; code 31 gives 9 and 2, bounce in-out.
  const int family = (code - 2) / 3, kind = (code - 2) % 3;  // kind 0 in, 1 out, 2 in-out
  // Linear has no in or out form and stands outside the groups, so it is answered before family
  // and kind are used.
  if (code == 1) return t;
  // Shared by the four power families, which differ only in p. In-out with p = 2 at t = 0.25 gives
  // 2 * 0.0625 = 0.125, and both halves meet at 0.5.
  auto power = [&](int p) {
    if (kind == 0) return std::pow(t, p);
    if (kind == 1) return 1 - std::pow(1 - t, p);
    return t < 0.5 ? std::pow(2, p - 1) * std::pow(t, p) : 1 - std::pow(-2 * t + 2, p) / 2;
  };
  switch (family) {
    case 0:  // sine
      if (kind == 0) return 1 - std::cos(t * pi / 2);
      if (kind == 1) return std::sin(t * pi / 2);
      return -(std::cos(pi * t) - 1) / 2;
    case 1:
      return power(2);
    case 2:
      return power(3);
    case 3:
      return power(4);
    case 4:
      return power(5);
    case 5:  // expo
      // The ends are answered separately because the power does not reach them: at t = 0 the
      // formula would give 2^-10, about 0.001, which is far outside the tolerance of the
      // comparison.
      if (kind == 0) return t == 0 ? 0 : std::pow(2, 10 * t - 10);
      if (kind == 1) return t == 1 ? 1 : 1 - std::pow(2, -10 * t);
      if (t == 0 || t == 1) return t;
      return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
    case 6:  // circ
      if (kind == 0) return 1 - std::sqrt(1 - t * t);
      if (kind == 1) return std::sqrt(1 - (t - 1) * (t - 1));
      return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
    case 7:  // elastic
      // Both ends are pinned for all three kinds, since the decaying sine only comes close to 0
      // and 1 there.
      if (t == 0 || t == 1) return t;
      if (kind == 0) return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * c4);
      if (kind == 1) return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * c4) + 1;
      return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5)) / 2
                     : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c5)) / 2 + 1;
    case 8:  // back
      if (kind == 0) return c3 * t * t * t - c1 * t * t;
      if (kind == 1) return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
      return t < 0.5 ? (std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                     : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case 9:  // bounce
      if (kind == 0) return 1 - OutBounce(1 - t);
      if (kind == 1) return OutBounce(t);
      // Built from the out curve: the first half plays it backwards and upside down, the second
      // half forwards, each squeezed into half the range.
      return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a code above 31, for which there is no family.
  return -1;
}

// Authored records in a scratch assets root of their own.
class EasingAssets : public ::testing::Test {
 protected:
  // Runs after the members are constructed, so `engine` already exists when the current engine is
  // asked for.
  void SetUp() override { content::RegisterCatalogue(plat::Engine::Current()); }
  void Write(const std::string& name, const std::string& json) { scratch.Write(name, json); }
  // Wraps the given fields in a complete record, writes it and loads it back through Assets, so
  // the tests cover the reading of authored files too. Callers give each record a name of its own.
  AnimationEasingData* Ease(const std::string& name, const std::string& fields) {
    Write(name, R"({"type":"AnimationEasingData","fields":)" + fields + "}");
    return Assets::Load<AnimationEasingData>(name);
  }
  // Declared before the engine and so destroyed after it: the scratch folder lasts as long as the
  // engine that loads from it.
  ScratchAssets scratch{"ui-easing"};
  Engine engine;
};

TEST_F(EasingAssets, EveryEaseCodeGivesPennersValueAndItsNameReadsTheSame) {
  for (int code = 1; code <= 31; ++code) {
    AnimationEasingData* byCode = Ease("code" + std::to_string(code), R"({"ease":)" + std::to_string(code) + "}");
    ASSERT_NE(byCode, nullptr) << "code " << code;
    const std::string name = AnimationEasingData::EaseName(byCode->ease);
    // The name obtained from the loaded code is authored as a second record, so a wrong entry in
    // either direction between name and code shows up as a different ease.
    AnimationEasingData* byName = Ease("name" + std::to_string(code), R"({"ease":")" + name + R"("})");
    ASSERT_NE(byName, nullptr) << name;
    EXPECT_EQ(byName->ease, byCode->ease) << name << " reads back as code " << code;
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0})
      EXPECT_NEAR(byCode->Evaluate(static_cast<float>(t)), Penner(code, t), 1e-5)
          << "code " << code << " (" << name << ") at t = " << t;
  }
  // Code 0 is left out of the loop because it selects a default instead of a curve of its own;
  // leaving the field out must give the same result.
  EXPECT_EQ(Ease("zero", R"({"ease":0})")->ease, plat::Ease::OutQuad) << "code 0 is the default ease";
  EXPECT_EQ(Ease("none", "{}")->ease, plat::Ease::OutQuad);
}

TEST_F(EasingAssets, AuthoredCurveDrivesTheTweenAndOvershoots) {
  // Mixes both ways to write a key, an object and a [time, value] pair. The ease is set to Linear
  // on purpose: it would give 0.5 at the middle key, so 1.2 can only come from the curve.
  AnimationEasingData* pop = Ease("pop", R"({"useAnimationCurve":true,"ease":"Linear","animationCurve":[
      {"time":0,"value":0,"inTangent":0,"outTangent":0},[0.5,1.2],{"time":1,"value":1}]})");
  ASSERT_NE(pop, nullptr);
  ASSERT_TRUE(pop->UsesCurve());
  EXPECT_FLOAT_EQ(pop->Evaluate(0.5f), 1.2f) << "values outside 0..1 are kept";
  EXPECT_NEAR(pop->Evaluate(0.25f), 0.6f, 1e-6) << "flat tangents: the Hermite midpoint of 0 and 1.2";

  float value = 0;
  TweenBuilder tween = Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 10, 1);
  pop->SetEaseOnTween(tween);
  // 32 steps of 1/64 second are half of the one-second tween. The curve gives 1.2 there, so the
  // value is 10 * 1.2 = 12, past the target; the next 32 steps bring it back to 10.
  for (int i = 0; i < 32; ++i) engine.Step();
  EXPECT_NEAR(value, 12.0f, 1e-4) << "half way the tween follows the curve, not the linear ease";
  for (int i = 0; i < 32; ++i) engine.Step();
  EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(EasingAssets, BadFieldsAreReportedAndLeaveTheDefault) {
  struct Case {
    const char* name;
    const char* fields;
    const char* field;
  };
  const Case cases[] = {
      {"big", R"({"ease":40})", "ease"},
      {"unknown", R"({"ease":"Sideways"})", "ease"},
      {"wrongType", R"({"ease":true})", "ease"},
      {"badCurve", R"({"ease":"InBack","animationCurve":[{"value":1}]})", "animationCurve"},
      {"emptyCurve", R"({"ease":"InBack","useAnimationCurve":true,"animationCurve":[]})", "animationCurve"},
  };
  for (const Case& c : cases) {
    // A new capture per case, so a report from an earlier record cannot satisfy the check for this
    // one.
    LogCapture log;
    AnimationEasingData* e = Ease(c.name, c.fields);
    ASSERT_NE(e, nullptr) << c.name;
    EXPECT_TRUE(log.ContainsSubstring(std::string(c.name) + ".json: field '" + c.field + "'")) << c.name;
    EXPECT_FALSE(e->UsesCurve()) << c.name << ": no usable curve, so the ease plays";
    // The curve cases author a valid InBack, so only a bad ease field is expected to fall back to
    // the default.
    if (std::string(c.field) == "ease") {
      EXPECT_EQ(e->ease, plat::Ease::OutQuad) << c.name;
    }
  }
}

TEST_F(EasingAssets, RandomTimeDrawsAnewOnEveryReadWithinItsRange) {
  Write(
      "jiggle",
      R"({"type":"AnimationTimingData","fields":{"_time":9,"_randomTime":true,"_randomTimeRange":[0.25,0.45],"delay":0.1}})");
  Write("negative", R"({"type":"AnimationTimingData","fields":{"_time":-1,"delay":-0.5}})");
  AnimationTimingData* jiggle = Assets::Load<AnimationTimingData>("jiggle");
  ASSERT_NE(jiggle, nullptr);
  // Three scripted draws for three reads, each read using one. They map onto the range as 0.25 +
  // draw * 0.2: 0 gives 0.25, 1 gives 0.45 and 0.5 gives 0.35. The fixed `_time` of 9 lies far
  // outside, so using it by mistake would be obvious.
  EngineRandom().SetSource(
      std::make_unique<ScriptedRandomSource>(std::initializer_list<float>{0, 1, 0.5f}, std::initializer_list<int>{}));
  EXPECT_FLOAT_EQ(jiggle->time(), 0.25f);
  EXPECT_FLOAT_EQ(jiggle->time(), 0.45f);
  EXPECT_FLOAT_EQ(jiggle->GetTimePlusDelay(), 0.35f + 0.1f);
  // The script is used up and the generator is reached through a global call, so the scripted
  // source is taken out before anything else draws.
  EngineRandom().SetSource(nullptr);

  LogCapture log;
  AnimationTimingData* negative = Assets::Load<AnimationTimingData>("negative");
  ASSERT_NE(negative, nullptr);
  EXPECT_EQ(negative->time(), 0) << "a negative duration reads as 0";
  EXPECT_EQ(negative->delay, 0);
  // One report for each of the two negative fields.
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

// The records the game ships load cleanly, and UISettings names real records for every default.
TEST(ShippedUiAssets, LoadWithoutReports) {
  Engine engine;
  // Drops whatever earlier tests loaded, so the shipped records are read anew and their reports
  // reach the capture below.
  Assets::Clear();
  content::RegisterCatalogue(plat::Engine::Current());
  LogCapture log;
  const UISettings* settings = Assets::Load<UISettings>("UISettings");
  ASSERT_NE(settings, nullptr);
  EXPECT_NE(settings->defaultTimingData, nullptr);
  EXPECT_NE(settings->defaultHideTimingData, nullptr);
  EXPECT_NE(settings->defaultEasingData, nullptr);
  EXPECT_NE(settings->defaultHideEasingData, nullptr);
  for (const char* name :
       {"ui/timing/TimingFast", "ui/timing/TimingNormal", "ui/timing/TimingSlow", "ui/timing/TimingJiggle"})
    EXPECT_NE(Assets::Load<AnimationTimingData>(name), nullptr) << name;
  for (const char* name : {"ui/easing/EaseOutBack", "ui/easing/EaseInBack", "ui/easing/EaseOutQuad",
                           "ui/easing/EaseInQuad", "ui/easing/EaseInOutSine", "ui/easing/EasePop"})
    EXPECT_NE(Assets::Load<AnimationEasingData>(name), nullptr) << name;
  EXPECT_TRUE(Assets::Load<AnimationEasingData>("ui/easing/EasePop")->UsesCurve());
  for (const char* name :
       {"ui/swatch/SwatchWhite", "ui/swatch/SwatchMask", "ui/swatch/SwatchDisabled", "ui/swatch/SwatchAccent"})
    EXPECT_NE(Assets::Load<ColorSwatch>(name), nullptr) << name;
  EXPECT_EQ(Assets::Load<ColorSwatch>("ui/swatch/SwatchMask")->color, Color(0, 0, 0, 0.6f));
  // Checked last, so that it covers every load above: a record can load as non-null and still have
  // reported a bad field.
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  // Cleared again so that later tests do not find these records already loaded.
  Assets::Clear();
}

}  // namespace
