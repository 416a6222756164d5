// The interface components read their authored settings from object template files: plain values,
// names from closed lists, assets, template names and references into the same copy arrive; a
// malformed value is reported with the file, the component and the field, and keeps the default.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "../common/EngineFixture.hpp"
#include "content/Catalogue.hpp"
#include "frame/Layers.hpp"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Blueprint.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "presentation/AudioGroupState.hpp"
#include "presentation/ButtonSound.hpp"
#include "presentation/ButtonSounds.hpp"
#include "presentation/OverlayAudioMixingHandler.hpp"
#include "ui/AnimationEasingData.hpp"
#include "ui/AnimationTimingData.hpp"
#include "ui/BasicToast.hpp"
#include "ui/ButtonAttentionPulse.hpp"
#include "ui/ButtonClickStateValidation.hpp"
#include "ui/ButtonDeniedReaction.hpp"
#include "ui/ButtonMethodCaller.hpp"
#include "ui/ButtonOpenOverlay.hpp"
#include "ui/ButtonPunchScaleOnClick.hpp"
#include "ui/ColorSwatch.hpp"
#include "ui/ErrorOverlay.hpp"
#include "ui/LayerSortingOrder.hpp"
#include "ui/OverlayAnimationHandler.hpp"
#include "ui/OverlayManager.hpp"
#include "ui/OverlayScaleAnimation.hpp"
#include "ui/OverlayScaleMaskAnimation.hpp"
#include "ui/ToastManager.hpp"
#include "ui/ToggleButtonMethodCaller.hpp"
#include "ui/UIAnimationController.hpp"
#include "ui/UIAnimationStateHandler.hpp"
#include "ui/UIColorFadeAnimation.hpp"
#include "ui/UIFadeAnimation.hpp"
#include "ui/UIOverlayAnimation.hpp"
#include "ui/UIResizeAnimation.hpp"
#include "ui/UIRotateAnimation.hpp"
#include "ui/UIScaleAnimation.hpp"
#include "ui/UIShowHideAnimation.hpp"
#include "ui/UISlideAnimation.hpp"
#include "ui/UISwatchColorApplier.hpp"

namespace {

using plat::LogLevel;

// Spawns object copies from JSON template documents and checks which values end up in the fields
// of their components. The fixture parses a document, registers it as a template and spawns it;
// the tests keep the result in copy, which On searches for the component to look at. One test
// reads a probe document from disk and walks a table of checks grouped by component. The other
// builds a small document for each bad value, then reads both the captured log and the field that
// keeps its default. The copy has to be set before On is used.
class InterfaceFieldsTest : public EngineFixture {
 protected:
  // Googletest builds a new fixture for each test, but the asset store is reached through static
  // calls and outlives it, so it is emptied first. The virtual audio device stands in for real
  // sound output.
  InterfaceFieldsTest() {
    plat::Assets::Clear();
    plat::Ui::Install(*engine);
    plat::AudioSystem::Install(*engine, std::make_unique<plat::VirtualAudioDevice>());
    content::RegisterCatalogue(*engine);
  }

  // A copy of a template document registered under `name` (as a file under templates/ would be).
  plat::ObjectRef SpawnDocument(const std::string& name, const nlohmann::json& document) {
    // The second argument is the file name that reports carry, so a document named "screens/Typo0"
    // is reported as "screens/Typo0.json". The malformed-value test relies on this spelling.
    std::string error;
    const auto bp = plat::Blueprint::Parse(document, name + ".json", &error);
    EXPECT_TRUE(bp) << error;
    // An ASSERT cannot be used in a function that returns a value, so a document that fails to
    // parse yields an empty reference. Callers have to assert on it before they look inside.
    if (!bp) return {};
    // The template stays registered after this function returns, so the lambda holds its own copy
    // of bp instead of a reference to the local.
    engine->RegisterTemplate(name, [bp](plat::Object& root) { bp->Instantiate(root); });
    return engine->Spawn(engine->LoadTemplate(name));
  }

  // Throws when the node or the component is absent, so a check can use the result without testing
  // for null. Googletest reports the exception as a failure, but it leaves the test body, and the
  // remaining table entries do not run.
  template <class T>
  T& On(const char* node) {
    // A null node name stands for the root of the copy; other names are searched for with
    // FindChild.
    plat::Object* o = node ? copy->FindChild(node) : copy.get();
    if (!o) throw std::runtime_error(std::string("no node ") + node);
    T* t = o->GetComponent<T>();
    if (!t) throw std::runtime_error(std::string("no component on ") + (node ? node : "the root"));
    return *t;
  }
  // These three go through the asset store by name, so comparing a field with their result checks
  // that both point at the same asset, not that two assets hold equal values.
  static AnimationTimingData* Timing(const char* name) { return plat::Assets::Load<AnimationTimingData>(name); }
  static AnimationEasingData* Easing(const char* name) { return plat::Assets::Load<AnimationEasingData>(name); }
  static ColorSwatch* Swatch(const char* name) { return plat::Assets::Load<ColorSwatch>(name); }

  // Held by the fixture so that On can reach it from inside the check lambdas. Raw pointers taken
  // from components are good only as long as this copy exists.
  plat::ObjectRef copy;
};

// Passes when the document loads without a report and each check in the table finds its expected
// value in the spawned copy.
TEST_F(InterfaceFieldsTest, EverySettingOfTheProbeFileArrives) {
  std::ifstream file(std::string(DOORSNAKE_FIXTURES_DIR) + "/ui/InterfaceFields.json");
  // Checked before parsing, because the JSON parser throws on a stream that did not open, which
  // would hide the plain reason.
  ASSERT_TRUE(file.good());
  copy = SpawnDocument("InterfaceFields", nlohmann::json::parse(file));
  ASSERT_TRUE(copy);
  // A value that cannot be read is reported and leaves the default in place. Where an expected
  // value happens to equal the default, the checks below could not tell the difference, but these
  // counts can.
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

  // Looked up once because several checks expect references to these same three components. The
  // lambdas capture them by reference, which works because the table is run before the test body
  // ends.
  plat::Text* text = copy->FindChild("Button")->GetComponent<plat::Text>();
  UIShowHideAnimation* element = &On<UIShowHideAnimation>("Element");
  ErrorOverlay* overlay = &On<ErrorOverlay>(nullptr);
  struct Case {
    const char* component;
    std::function<void()> check;
  };
  // The first member is only a label for failure messages; the check finds its component by type
  // and node itself.
  const Case cases[] = {
      {"LayerSortingOrder",
       [&] {
         // The expected order is built from the layer constant, not written as a literal, so it
         // follows a change of kToasts.
         EXPECT_EQ(On<LayerSortingOrder>(nullptr).sortingOrder, Layers::kToasts + 2);
         EXPECT_EQ(On<LayerSortingOrder>(nullptr).sortingLayer, "UI");
       }},
      {"ErrorOverlay",
       [&] {
         EXPECT_FALSE(overlay->multipleInstancesAllowed);
         EXPECT_TRUE(overlay->_turnOffBlockingMaskWhenClosing);
         // References are compared by address with the component found in this copy, so one that
         // pointed into another copy or at another node would fail.
         EXPECT_EQ(overlay->_blockingMask.get(), copy->FindChild("BlockingMask")->GetComponent<plat::Image>());
         EXPECT_EQ(overlay->_button.get(), &On<ButtonMethodCaller>("Button"));
         EXPECT_EQ(overlay->_buttonText.get(), text);
         EXPECT_EQ(overlay->_messageText.get(), text);
       }},
      {"OverlayAnimationHandler", [&] { EXPECT_EQ(On<OverlayAnimationHandler>(nullptr).overlay.get(), overlay); }},
      {"OverlayAudioMixingHandler",
       [&] {
         EXPECT_EQ(On<OverlayAudioMixingHandler>(nullptr).activeGroupState,
                   plat::Assets::Load<AudioGroupState>("audio/OverlayMuffled"));
         // Guards the comparison above: if the asset were unknown and the field unset, two nulls
         // would compare equal.
         EXPECT_NE(On<OverlayAudioMixingHandler>(nullptr).activeGroupState, nullptr);
       }},
      {"OverlayScaleAnimation",
       [&] {
         OverlayScaleAnimation& a = On<OverlayScaleAnimation>("Panel");
         // CLOSE and InBack both differ from the defaults, which the malformed-value table shows
         // to be OPEN and OutBack, so a skipped field would show up here.
         EXPECT_EQ(a.animationType, OverlayAnimation::AnimationType::CLOSE);
         EXPECT_FLOAT_EQ(a.animationTime, 0.2f);
         EXPECT_FLOAT_EQ(a.delay, 0.05f);
         EXPECT_EQ(a.ease, plat::Ease::InBack);
         EXPECT_EQ(a._rect.get(), plat::RectTransform::Of(*copy->FindChild("Panel")));
         // The animation sits on Panel while its handler and overlay sit on the root, so this
         // covers references to components on a different node.
         EXPECT_EQ(a._overlayAnimationHandler.get(), &On<OverlayAnimationHandler>(nullptr));
         EXPECT_EQ(a.overlay.get(), overlay);
       }},
      {"OverlayScaleMaskAnimation",
       [&] {
         EXPECT_EQ(On<OverlayScaleMaskAnimation>("Panel").ease, plat::Ease::InOutSine);
         EXPECT_FLOAT_EQ(On<OverlayScaleMaskAnimation>("Panel").animationTime, 0.4f);
       }},
      {"UIOverlayAnimation",
       [&] {
         EXPECT_EQ(On<UIOverlayAnimation>("Panel").animationController.get(), &On<UIAnimationController>("Toast"));
       }},
      {"UIShowHideAnimation",
       [&] {
         EXPECT_EQ(element->_timingData, Timing("ui/timing/TimingSlow"));
         EXPECT_EQ(element->_easingData, Easing("ui/easing/EaseOutBack"));
         EXPECT_EQ(element->_hideTimingData, Timing("ui/timing/TimingFast"));
         EXPECT_EQ(element->_hideEasingData, Easing("ui/easing/EaseInQuad"));
         // As with the audio state, the equality above would also hold for two nulls, so the asset
         // is checked to exist.
         EXPECT_NE(element->_hideEasingData, nullptr);
         EXPECT_FALSE(element->setInactiveOnHide);
         EXPECT_TRUE(element->ignoreInAnimationController);
         EXPECT_EQ(element->_graphic.get(), copy->FindChild("Element")->GetComponent<plat::Image>());
       }},
      {"UIFadeAnimation",
       [&] {
         UIFadeAnimation& a = On<UIFadeAnimation>("Element");
         EXPECT_FLOAT_EQ(a.minAlpha, 0.2f);
         EXPECT_FLOAT_EQ(a.maxAlpha, 0.9f);
         EXPECT_TRUE(a.fadeChildren);
         EXPECT_FLOAT_EQ(a.timeRange.y, 0.6f);
         EXPECT_FALSE(a._flipRangeOnHide);
         EXPECT_EQ(a._customEasingData, Easing("ui/easing/EaseOutQuad"));
       }},
      {"UISlideAnimation",
       [&] {
         UISlideAnimation& a = On<UISlideAnimation>("Element");
         EXPECT_TRUE(a.slideInFromEdge);
         // The default edge is LEFT, so TOP can only come from the document.
         EXPECT_EQ(a.edge, UISlideAnimation::Edge::TOP);
         EXPECT_FLOAT_EQ(a.hideOffset.y, 260);
       }},
      {"UIScaleAnimation",
       [&] {
         EXPECT_FLOAT_EQ(On<UIScaleAnimation>("Element").scale, 1.1f);
         EXPECT_FLOAT_EQ(On<UIScaleAnimation>("Element").hideScale, 0.6f);
         EXPECT_EQ(On<UIScaleAnimation>("Element")._customHideEasingData, Easing("ui/easing/EaseInBack"));
       }},
      {"UIRotateAnimation",
       [&] {
         EXPECT_FLOAT_EQ(On<UIRotateAnimation>("Element").minHideRotateAmount.z, -10);
         EXPECT_FLOAT_EQ(On<UIRotateAnimation>("Element").maxHideRotateAmount.z, 10);
       }},
      {"UIResizeAnimation", [&] { EXPECT_FLOAT_EQ(On<UIResizeAnimation>("Element").hideSize.y, 0); }},
      {"UIColorFadeAnimation",
       [&] {
         EXPECT_EQ(On<UIColorFadeAnimation>("Element").showSwatch, Swatch("ui/swatch/SwatchWhite"));
         EXPECT_EQ(On<UIColorFadeAnimation>("Element").hideSwatch, Swatch("ui/swatch/SwatchMask"));
       }},
      {"UISwatchColorApplier: the swatch is applied to the graphic",
       [&] {
         EXPECT_EQ(On<UISwatchColorApplier>("Element")._currentSwatch, Swatch("ui/swatch/SwatchAccent"));
         // Looks at the effect as well as the field. The test runs no frame after spawning, so the
         // color has to reach the image while the copy is being set up.
         EXPECT_EQ(copy->FindChild("Element")->GetComponent<plat::Image>()->color(),
                   Swatch("ui/swatch/SwatchAccent")->color);
       }},
      {"UIAnimationController",
       [&] {
         UIAnimationController& c = On<UIAnimationController>("Toast");
         // An ASSERT inside a lambda returns from that lambda alone. It protects the indexing
         // below, and the other table entries still run.
         ASSERT_EQ(c.uiAnimations.size(), 1u);
         EXPECT_EQ(c.uiAnimations[0].get(), element);
         EXPECT_FALSE(c.showOnStart);
         EXPECT_FLOAT_EQ(c.staggerTime, 0.1f);
         EXPECT_TRUE(c.hideOnHidden);
         EXPECT_FLOAT_EQ(c.showDelay, 0.2f);
         EXPECT_FLOAT_EQ(c.hideDelay, 0.3f);
       }},
      {"UIAnimationStateHandler",
       [&] {
         UIAnimationStateHandler& h = On<UIAnimationStateHandler>("Toast");
         ASSERT_EQ(h.uiAnimationStates.size(), 1u);
         EXPECT_EQ(h.uiAnimationStates[0].showHideAnimation.get(), element);
         // Show is the default for a list entry, so Hide proves that fields inside list elements
         // are read too.
         EXPECT_EQ(h.uiAnimationStates[0].showOrHide, UIAnimationState::ShowOrHide::Hide);
         EXPECT_FALSE(h.activateOnStart);
         EXPECT_FLOAT_EQ(h.staggerTime, 0.05f);
       }},
      {"BasicToast",
       [&] {
         BasicToast& t = On<BasicToast>("Toast");
         EXPECT_FLOAT_EQ(t.dismissTime, 2.5f);
         EXPECT_EQ(t._container.get(), plat::RectTransform::Of(*copy->FindChild("Element")));
         EXPECT_EQ(t.text.get(), text);
         EXPECT_EQ(t.animationController.get(), &On<UIAnimationController>("Toast"));
       }},
      {"ButtonMethodCaller", [&] { EXPECT_FALSE(On<ButtonMethodCaller>("Button")._visuallyEnabled); }},
      {"ButtonPunchScaleOnClick",
       [&] {
         ButtonPunchScaleOnClick& p = On<ButtonPunchScaleOnClick>("Button");
         EXPECT_FLOAT_EQ(p.scaleTo.x, 0.08f);
         EXPECT_FLOAT_EQ(p.time, 0.3f);
         EXPECT_EQ(p.vibrato, 4);
         EXPECT_FLOAT_EQ(p.elasticity, 0.5f);
       }},
      {"ButtonSounds",
       [&] {
         // Template fields are compared by template name. The other sound template is expected to
         // be empty, which tests as false.
         EXPECT_EQ(On<ButtonSounds>("Button")._yesSoundTemplate.name(), "ButtonYesSound");
         EXPECT_FALSE(On<ButtonSounds>("Button")._noSoundTemplate);
       }},
      {"ButtonDeniedReaction",
       [&] {
         ButtonDeniedReaction& d = On<ButtonDeniedReaction>("Button");
         EXPECT_FLOAT_EQ(d.shakeAmount, 12);
         EXPECT_FLOAT_EQ(d.shakeTime, 0.06f);
         EXPECT_FLOAT_EQ(d.scaleTime, 0.2f);
         EXPECT_FLOAT_EQ(d.scaleAmount, 1.2f);
         // The field holds the term, not the translated text, so the comparison does not depend on
         // a language.
         EXPECT_EQ(d.term.term, "Toast/NoGems");
         EXPECT_FLOAT_EQ(d.startRotate, 5);
       }},
      {"ButtonClickStateValidation", [&] { EXPECT_EQ(On<ButtonClickStateValidation>("Button").allowClicksWhen, 6); }},
      {"ButtonAttentionPulse",
       [&] {
         ButtonAttentionPulse& a = On<ButtonAttentionPulse>("Button");
         EXPECT_FLOAT_EQ(a.time, 1.2f);
         EXPECT_FLOAT_EQ(a.delay, 0.5f);
         EXPECT_TRUE(a.pauseAttentionSeekingWhenOverlaysAreVisible);
         EXPECT_FLOAT_EQ(a.scaleTo.x, 0.2f);
         EXPECT_EQ(a.vibrato, 3);
         EXPECT_FLOAT_EQ(a.elasticity, 0.7f);
         EXPECT_EQ(a._showHideAnimation.get(), element);
         EXPECT_EQ(a._buttonBase.get(), &On<ButtonMethodCaller>("Button"));
       }},
      {"ToggleButtonMethodCaller",
       [&] {
         ToggleButtonMethodCaller& t = On<ToggleButtonMethodCaller>("Toggle");
         EXPECT_EQ(t.text.get(), text);
         EXPECT_EQ(t.onString.term, "Settings/SoundOn");
         EXPECT_EQ(t.offString.term, "Settings/SoundOff");
         EXPECT_TRUE(t.startOn);
         EXPECT_FALSE(t._active);
       }},
      {"ButtonOpenOverlay",
       [&] {
         // A target consists of a template and the name of an overlay type, and each half has to
         // arrive.
         EXPECT_EQ(On<ButtonOpenOverlay>("Toggle")._target.prefab.name(), "ErrorOverlay");
         EXPECT_EQ(On<ButtonOpenOverlay>("Toggle")._target.type, "ErrorOverlay");
       }},
      {"ButtonSound",
       [&] {
         EXPECT_FLOAT_EQ(On<ButtonSound>("Toggle").minPitch, 0.9f);
         EXPECT_FLOAT_EQ(On<ButtonSound>("Toggle").maxPitch, 1.1f);
       }},
      {"OverlayManager",
       [&] {
         OverlayManager& m = On<OverlayManager>("Managers");
         EXPECT_EQ(m._sortingDistanceReservedForEachOverlay, 150);
         // The size is asserted before indexing. One entry is checked by its template and the
         // other by its type name.
         ASSERT_EQ(m._overlays.size(), 2u);
         EXPECT_EQ(m._overlays[0].prefab.name(), "SettingsOverlay");
         EXPECT_EQ(m._overlays[1].type, "ErrorOverlay");
       }},
      {"ToastManager", [&] { EXPECT_EQ(On<ToastManager>("Managers").basicToast.name(), "BasicToast"); }},
  };
  for (const Case& c : cases) {
    // Adds the component's name to failures raised inside the check, since their line numbers
    // alone do not say which table entry was running.
    SCOPED_TRACE(c.component);
    c.check();
  }
}

// A value the reader cannot take: one error naming the file, the component and the field, and the
// setting keeps its default.
TEST_F(InterfaceFieldsTest, AMalformedSettingIsReportedAndKeepsItsDefault) {
  // One bad setting for one component. In the nested braces, a list made up of name and value
  // pairs becomes a JSON object, and an extra pair of braces around such an object makes an array
  // with one element.
  struct Case {
    const char* type;
    nlohmann::json fields;
    const char* field;  // as the report names it
    std::function<bool(plat::Object&)> keptDefault;
  };
  // The bad values cover names outside a closed list, numbers where a name is expected, unknown
  // templates and assets, and errors within list elements. For the last kind the report also gives
  // the element's index, as in "_overlays[0]: field 'prefab'".
  const Case cases[] = {
      {"OverlayScaleAnimation",
       {{"ease", "Sideways"}},
       "field 'ease'",
       [](plat::Object& o) { return o.GetComponent<OverlayScaleAnimation>()->ease == plat::Ease::OutBack; }},
      {"OverlayScaleAnimation",
       {{"animationType", "OPENING"}},
       "field 'animationType'",
       [](plat::Object& o) {
         // "OPENING" begins with the valid name OPEN, so this also shows that a name has to match
         // as a whole.
         return o.GetComponent<OverlayScaleAnimation>()->animationType == OverlayAnimation::AnimationType::OPEN;
       }},
      {"UISlideAnimation",
       {{"edge", 2}},
       "field 'edge'",
       [](plat::Object& o) { return o.GetComponent<UISlideAnimation>()->edge == UISlideAnimation::Edge::LEFT; }},
      {"ToastManager",
       {{"basicToast", "NoSuchToast"}},
       "field 'basicToast'",
       [](plat::Object& o) { return !o.GetComponent<ToastManager>()->basicToast; }},
      {"OverlayManager",
       {{"_overlays", {{{"prefab", 7}, {"type", "ErrorOverlay"}}}}},
       "_overlays[0]: field 'prefab'",
       [](plat::Object& o) { return !o.GetComponent<OverlayManager>()->_overlays.at(0).prefab; }},
      {"UIAnimationStateHandler",
       {{"uiAnimationStates", {{{"showOrHide", "Maybe"}}}}},
       "uiAnimationStates[0]: field 'showOrHide'",
       [](plat::Object& o) {
         // The list still receives its element when a field inside it is bad; at(0) would throw if
         // the whole entry had been dropped.
         return o.GetComponent<UIAnimationStateHandler>()->uiAnimationStates.at(0).showOrHide ==
                UIAnimationState::ShowOrHide::Show;
       }},
      {"UIShowHideAnimation",
       {{"_hideTimingData", {{"asset", "ui/timing/NoSuchTiming"}}}},
       "field '_hideTimingData'",
       [](plat::Object& o) { return o.GetComponent<UIShowHideAnimation>()->_hideTimingData == nullptr; }},
      {"ToggleButtonMethodCaller",
       {{"stateSource", "SoundLouder"}},
       "field 'stateSource'",
       [](plat::Object& o) { return !o.GetComponent<ToggleButtonMethodCaller>()->stateSource; }},
      {"LayerSortingOrder",
       {{"sortingOrder", "Totals"}},
       "field 'sortingOrder'",
       [](plat::Object& o) { return o.GetComponent<LayerSortingOrder>()->sortingOrder == 0; }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + ": " + c.field);
    // The counter gives each case its own template name, from "screens/Typo0" to "screens/Typo8".
    // Two cases share a component type, so the type alone would not tell them apart.
    const std::string name = "screens/Typo" + std::to_string(n++);
    // The smallest document with a component: node 1 holding component 2. The 2 is the id looked
    // for in the report below.
    nlohmann::json doc = {
        {"nodes", {{{"id", 1}, {"components", {{{"type", c.type}, {"id", 2}, {"fields", c.fields}}}}}}}};
    // Created anew for each case and before the spawn, so it holds the reports of this document
    // and the count starts from zero.
    plat::LogCapture capture;
    copy = SpawnDocument(name, doc);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(c.keptDefault(*copy));
    // Exactly one error: a bad value must not set off further reports about the same component.
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.ContainsSubstring(name + ".json component 2 (" + c.type + ")"));
    EXPECT_TRUE(capture.ContainsSubstring(c.field));
    // The copy is removed at once, since no frame runs in this loop, and the next case starts
    // without it.
    engine->DestroyNow(copy.get());
  }
}

}  // namespace
