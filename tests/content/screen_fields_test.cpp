// The run's and the economy's screen components read their authored settings from template files:
// assets, references into the same copy, template names, sprites and plain values arrive, and a
// malformed value is reported with the file and the field while the setting keeps its default.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../common/EngineFixture.hpp"
#include "content/Catalogue.hpp"
#include "content/UiBuild.hpp"
#include "economy/ButtonCurrencyExchangePurchase.hpp"
#include "economy/CountedObjectGraphics.hpp"
#include "economy/CountedObjectGraphicsManager.hpp"
#include "economy/CountedObjectIconColor.hpp"
#include "economy/Currency.hpp"
#include "economy/CurrencyExchangePurchase.hpp"
#include "economy/CurrencyUIUpdater.hpp"
#include "economy/GiveCurrencyButton.hpp"
#include "economy/PeakStat.hpp"
#include "economy/PeakStatUIUpdater.hpp"
#include "economy/PriceUI.hpp"
#include "economy/PurchaseInfoButtonGraphic.hpp"
#include "economy/PurchaseInfoPrice.hpp"
#include "economy/StepPurchaseInfo.hpp"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Blueprint.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "run/AnimateOnDead.hpp"
#include "run/ButtonCloseContinue.hpp"
#include "run/ButtonRestart.hpp"
#include "run/ContinueScreenMoveOffset.hpp"
#include "run/DealsAndTipsCollection.hpp"
#include "run/DealsTipsSection.hpp"
#include "run/EndGameHandler.hpp"
#include "run/EndGameScreen.hpp"
#include "run/ExplosionGem.hpp"
#include "run/GameCurrencyPickups.hpp"
#include "run/GemExplosion.hpp"
#include "run/HUDElement.hpp"
#include "run/HighscoreEffect.hpp"
#include "run/HighscoreRing.hpp"
#include "run/PauseGameScreen.hpp"
#include "run/PickupUICountText.hpp"
#include "run/PickupUIIndicator.hpp"
#include "run/RingSpawner.hpp"
#include "run/ScoreCounter.hpp"
#include "run/ScoreUI.hpp"
#include "run/ShowHide.hpp"
#include "run/TopContextButton.hpp"
#include "run/TopUI.hpp"
#include "ui/AnimationEasingData.hpp"
#include "ui/AnimationTimingData.hpp"
#include "ui/ColorSwatch.hpp"
#include "ui/UIAnimationController.hpp"
#include "ui/UIShowHideAnimation.hpp"

namespace {

using nlohmann::json;
using plat::LogLevel;

// Writes template files as JSON in memory, spawns them in a headless engine and compares what each
// component then holds with the asset, part or value its record named. Ref, Asset and Node make
// the pieces of JSON; ScreenFieldsTest::Spawn joins the records to a shared set of parts and
// returns the root of the copy. The first test puts all its records into one template, since some
// of them point at others, and runs the checks only once the whole copy exists. The second spawns
// one faulty record at a time, so each error line can be tied to its file, component and field.
json Ref(int id) { return {{"ref", id}}; }
// The path in the record is the one a check passes to Load, or to plat::Sprites::Get for an icon.
// The double braces matter: a list made only of pairs that start with a string becomes a JSON
// object, here {"asset": name}.
json Asset(const char* name) { return {{"asset", name}}; }

// Ids of the parts every case may point at, on one node of the probe.
constexpr int kRect = 11, kImage = 12, kText = 13, kParticles = 14, kAnimation = 15, kController = 16;
// This is the id of the node and not of a component, so a reference to it yields the object
// itself; the RingSpawner record uses it that way.
constexpr int kTargets = 10;
// A second show/hide switch and a text of their own, on a node of their own, for settings that join two
// parts or write a text when made.
constexpr int kFollower = 22, kOwnText = 23;

// The checks compare pointers, so they rely on a repeated load of one name giving the same asset
// the component received.
template <class T>
T* Load(const char* name) {
  return plat::Assets::Load<T>(name);
}

// Adds the renderer, the interface and the game's catalogue to the plain engine of EngineFixture,
// so that the component types in the records can be found by name. The log capture belongs to the
// base class and is already running, so an error during this set-up would count in the first
// test's check for none.
class ScreenFieldsTest : public EngineFixture {
 protected:
  ScreenFieldsTest() {
    plat::Renderer::Install(*engine);
    plat::Ui::Install(*engine);
    content::RegisterCatalogue(*engine);
  }

  // One copy of a file made of the shared parts and one node per record; the copy's root.
  plat::Object* Spawn(const std::string& name, const std::vector<json>& records) {
    // Ids must differ within one copy: the root takes 1 to 3, the shared parts 10 to 16 and 20 to
    // 23, and the tests number their records from 100 up.
    json nodes = json::array();
    // The root's canvas has id 3, which the GameCurrencyPickups record refers to by that bare
    // number.
    nodes.push_back({{"id", 1},
                     {"name", "Probe"},
                     {"layer", "UI"},
                     {"components",
                      {{{"type", "RectTransform"}, {"id", 2}},
                       {{"type", "Canvas"}, {"id", 3}, {"fields", {{"sortingOrder", "EndScreens"}}}}}}});
    // Many records point at these same parts, so the checks ask which part a setting reached and
    // not what a shared text or image shows.
    nodes.push_back({{"id", kTargets},
                     {"name", "Targets"},
                     {"parent", 1},
                     {"components",
                      {{{"type", "RectTransform"}, {"id", kRect}},
                       {{"type", "Image"}, {"id", kImage}},
                       {{"type", "Text"}, {"id", kText}},
                       {{"type", "ParticleSystem"}, {"id", kParticles}, {"fields", {{"playOnAwake", false}}}},
                       {{"type", "UIShowHideAnimation"}, {"id", kAnimation}},
                       {{"type", "UIAnimationController"}, {"id", kController}}}}});
    // With kFollower at 22 the node is 21 and its rect 20, next to the text at 23. Changing
    // kFollower moves all but the text, so the two constants have to be kept apart.
    nodes.push_back({{"id", kFollower - 1},
                     {"name", "Follower"},
                     {"parent", 1},
                     {"components",
                      {{{"type", "RectTransform"}, {"id", kFollower - 2}},
                       {{"type", "UIShowHideAnimation"}, {"id", kFollower}},
                       {{"type", "Text"}, {"id", kOwnText}}}}});
    for (const json& r : records) nodes.push_back(r);
    std::string error;
    // The name with .json added is the file name in error lines; the second test builds its
    // expected text from it.
    auto bp = plat::Blueprint::Parse(json{{"nodes", nodes}}, name + ".json", &error);
    EXPECT_TRUE(bp) << error;
    // A fatal googletest assertion cannot be used in a function that returns a value, so a failed
    // parse is recorded above and null handed back; callers assert on it.
    if (!bp) return nullptr;
    // The template keeps its own copy of bp, which would otherwise be gone when this function
    // returns.
    engine->RegisterTemplate(name, [bp](plat::Object& root) { bp->Instantiate(root); });
    plat::ObjectRef copy = engine->Spawn(engine->LoadTemplate(name));
    // The reference ends here but the copy stays in the scene, so the plain pointer is good until
    // the engine destroys the object.
    return copy.get();
  }

  template <class T>
  static T* On(plat::Object& root, const char* node) {
    // Records are found by type name, because Node names each node after its component, and the
    // second set of parts by "Follower". A missing node gives null instead of a crash.
    plat::Object* o = root.FindChild(node);
    return o ? o->GetComponent<T>() : nullptr;
  }
};

// A record on its own node under the root: {"type", "id", "fields"} with the node's id one less.
json Node(const char* type, int id, json fields) {
  // Component 119, for example, sits on node 118; ids in the tests are therefore odd and go up by
  // two. In the components entry the extra pair of braces makes a list holding one object, where
  // one pair fewer would give the object itself.
  return {{"id", id - 1},
          {"name", type},
          {"parent", 1},
          {"components", {{{"type", type}, {"id", id}, {"fields", std::move(fields)}}}}};
}

// Every case supplies both its record and its check. The records are first spawned together as one
// copy, then each check runs on the node named after its type, which is why a type may appear only
// once in the table.
TEST_F(ScreenFieldsTest, EveryScreenComponentReadsItsAuthoredSettings) {
  // Components the others point at.
  constexpr int kEffect = 101, kSpawner = 103, kScreen = 105, kPickups = 107, kExchange = 109;
  struct Case {
    const char* type;
    int id;
    json fields;
    std::function<void(plat::Object& node, plat::Object& targets, plat::Object& root)> check;
  };
  const std::vector<Case> cases = {
      {"HighscoreEffect",
       kEffect,
       {{"timingData", Asset("run/pickups/TimingHighscore")},
        {"animationController", Ref(kController)},
        {"particles", Ref(kParticles)},
        {"_ringSpawner", Ref(kSpawner)}},
       [](plat::Object& n, plat::Object& t, plat::Object& root) {
         auto& c = *n.GetComponent<HighscoreEffect>();
         EXPECT_EQ(c.timingData, Load<AnimationTimingData>("run/pickups/TimingHighscore"));
         EXPECT_EQ(c.animationController.get(), t.GetComponent<UIAnimationController>());
         EXPECT_EQ(c.particles.get(), t.GetComponent<plat::ParticleSystem>());
         // The spawner's record comes after this one in the file, so references must resolve
         // whatever the order of the nodes.
         EXPECT_EQ(c._ringSpawner.get(), On<RingSpawner>(root, "RingSpawner"));
       }},
      {"RingSpawner",
       kSpawner,
       {{"autoStart", false},
        {"_highscoreRingTemplate", "HighscoreRing"},
        {"lightColor", Asset("run/pickups/RingLight")},
        {"darkColor", Asset("run/pickups/RingDark")},
        {"ringSpawnTransform", Ref(kTargets)},
        {"destroyCount", 4},
        {"startRingExpandSpeed", 3},
        {"startSpawnDelay", 0.8},
        {"ringExpandSpeed", 2.5},
        {"spawnDelay", 0.4},
        {"ringSize", 1800},
        {"hideTime", 0.6},
        {"hideRingStagger", 0.05}},
       [](plat::Object& n, plat::Object& t, plat::Object&) {
         auto& c = *n.GetComponent<RingSpawner>();
         // A template setting is compared by the name it holds; no ring has to exist for this
         // check.
         EXPECT_EQ(c._highscoreRingTemplate.name(), "HighscoreRing");
         EXPECT_EQ(c.lightColor, Load<ColorSwatch>("run/pickups/RingLight"));
         EXPECT_EQ(c.darkColor, Load<ColorSwatch>("run/pickups/RingDark"));
         // The reference names a node, so the setting holds the object and not one of its
         // components.
         EXPECT_EQ(c.ringSpawnTransform.get(), &t);
         EXPECT_EQ(c.destroyCount, 4);
         EXPECT_FLOAT_EQ(c.startRingExpandSpeed, 3);
         // JSON holds 0.8 as a double while the setting is a float, so the comparison is with 0.8f
         // and allows for rounding.
         EXPECT_FLOAT_EQ(c.startSpawnDelay, 0.8f);
         EXPECT_FLOAT_EQ(c.ringExpandSpeed, 2.5f);
         EXPECT_FLOAT_EQ(c.spawnDelay, 0.4f);
         EXPECT_FLOAT_EQ(c.ringSize, 1800);
         EXPECT_FLOAT_EQ(c.hideTime, 0.6f);
         EXPECT_FLOAT_EQ(c.hideRingStagger, 0.05f);
       }},
      {"EndGameScreen",
       kScreen,
       {{"yourScore", Ref(kAnimation)},
        {"yourBest", Ref(kAnimation)},
        {"dealsAndTipsSection", Ref(kAnimation)},
        {"continueScreenAnimationController", Ref(kController)},
        {"endScreenAnimationController", Ref(kController)},
        {"_score", Asset("economy/stat/Score")},
        {"_highscoreEffect", Ref(kEffect)},
        {"backdrop", Ref(kFollower)},
        {"yourBestAmount", Ref(kOwnText)}},
       [](plat::Object& n, plat::Object& t, plat::Object& root) {
         auto& c = *n.GetComponent<EndGameScreen>();
         auto* animation = t.GetComponent<UIShowHideAnimation>();
         auto* controller = t.GetComponent<UIAnimationController>();
         EXPECT_EQ(c.yourScore.get(), animation);
         EXPECT_EQ(c.yourBest.get(), animation);
         EXPECT_EQ(c.dealsAndTipsSection.get(), animation);
         // The record leaves this setting out, and a part that is not given must stay empty.
         EXPECT_FALSE(c.highscoreShareButton);
         EXPECT_EQ(c.continueScreenAnimationController.get(), controller);
         EXPECT_EQ(c.endScreenAnimationController.get(), controller);
         EXPECT_EQ(c._score, Load<PeakStat>("economy/stat/Score"));
         EXPECT_EQ(c._highscoreEffect.get(), On<HighscoreEffect>(root, "HighscoreEffect"));
         EXPECT_EQ(c.backdrop.get(), On<UIShowHideAnimation>(root, "Follower"));
         // The screen writes the best score into this text when it is made. It has a text of its
         // own because other records share the one on the targets node and could write over it.
         EXPECT_EQ(c.yourBestAmount.get(), On<plat::Text>(root, "Follower"));
         // Made with the screen: the best so far on its card, and the dimming going with the score card.
         EXPECT_EQ(c.yourBestAmount->text(), std::to_string(c._score->GetPeak()));
         // Nothing here touches the backdrop directly: hiding the score card's switch has to carry
         // it along within the call, since no frame runs before the check.
         animation->Hide(true);
         EXPECT_FALSE(c.backdrop->IsShown());
         // Showing it again also puts the shared switch back for the cases that follow, which run
         // on the same copy.
         animation->Show(true);
         EXPECT_TRUE(c.backdrop->IsShown());
       }},
      {"GameCurrencyPickups",
       kPickups,
       {{"gems", Asset("economy/currency/Gems")},
        {"eggs", Asset("economy/currency/Eggs")},
        {"gemsArea", Ref(kRect)},
        {"eggsArea", Ref(kRect)},
        {"gemsIconTemplate", "PickupUIGem"},
        {"eggsIconTemplate", "PickupUIEgg"},
        {"gemColor", Asset("run/pickups/GemColor")},
        {"eggColor", Asset("run/pickups/EggColor")},
        {"countTextTemplate", "PickupUICountText"},
        {"canvas", Ref(3)},
        {"rectTransform", Ref(kRect)}},
       [](plat::Object& n, plat::Object& t, plat::Object& root) {
         auto& c = *n.GetComponent<GameCurrencyPickups>();
         EXPECT_EQ(c.gems, Load<Currency>("economy/currency/Gems"));
         EXPECT_EQ(c.eggs, Load<Currency>("economy/currency/Eggs"));
         EXPECT_EQ(c.gemsArea.get(), plat::RectTransform::Of(t));
         EXPECT_EQ(c.eggsArea.get(), plat::RectTransform::Of(t));
         EXPECT_EQ(c.gemsIconTemplate.name(), "PickupUIGem");
         EXPECT_EQ(c.eggsIconTemplate.name(), "PickupUIEgg");
         EXPECT_EQ(c.countTextTemplate.name(), "PickupUICountText");
         EXPECT_EQ(c.gemColor, Load<ColorSwatch>("run/pickups/GemColor"));
         EXPECT_EQ(c.eggColor, Load<ColorSwatch>("run/pickups/EggColor"));
         EXPECT_EQ(c.canvas.get(), root.GetComponent<plat::Canvas>());
         EXPECT_EQ(c.rectTransform.get(), plat::RectTransform::Of(t));
       }},
      {"ButtonCurrencyExchangePurchase",
       kExchange,
       {{"currencyExchangePurchase", Asset("economy/purchase/EggExchange")}},
       [](plat::Object& n, plat::Object&, plat::Object&) {
         EXPECT_EQ(n.GetComponent<ButtonCurrencyExchangePurchase>()->currencyExchangePurchase,
                   Load<CurrencyExchangePurchase>("economy/purchase/EggExchange"));
       }},
      {"PauseGameScreen",
       111,
       {{"animationController", Ref(kController)}},
       [](plat::Object& n, plat::Object& t, plat::Object&) {
         EXPECT_EQ(n.GetComponent<PauseGameScreen>()->animationController.get(),
                   t.GetComponent<UIAnimationController>());
       }},
      {"TopUI",
       113,
       {{"score", Asset("economy/stat/Score")},
        {"text", Ref(kText)},
        {"star", Ref(kImage)},
        {"settingsAnimation", Ref(kAnimation)},
        {"gemsAnimation", Ref(kAnimation)},
        {"eggsAnimation", Ref(kFollower)},
        {"highscoreAnimation", Ref(kAnimation)},
        {"gameCurrencyPickups", Ref(kPickups)}},
       [](plat::Object& n, plat::Object& t, plat::Object& root) {
         auto& c = *n.GetComponent<TopUI>();
         auto* animation = t.GetComponent<UIShowHideAnimation>();
         EXPECT_EQ(c.score, Load<PeakStat>("economy/stat/Score"));
         EXPECT_EQ(c.text.get(), t.GetComponent<plat::Text>());
         EXPECT_EQ(c.star.get(), t.GetComponent<plat::Image>());
         EXPECT_EQ(c.settingsAnimation.get(), animation);
         EXPECT_EQ(c.gemsAnimation.get(), animation);
         EXPECT_EQ(c.highscoreAnimation.get(), animation);
         // The eggs need a switch other than the one for the gems, or hiding the gems would hide
         // the eggs trivially and prove nothing.
         UIShowHideAnimation* eggs = On<UIShowHideAnimation>(root, "Follower");
         EXPECT_EQ(c.eggsAnimation.get(), eggs);
         // The eggs step aside with the gems and come back with them.
         animation->Hide(true);
         EXPECT_FALSE(eggs->IsShown());
         animation->Show(true);
         EXPECT_TRUE(eggs->IsShown());
         // kPickups is the GameCurrencyPickups record of this same table, so the lookup goes
         // through the root.
         EXPECT_EQ(c.gameCurrencyPickups.get(), On<GameCurrencyPickups>(root, "GameCurrencyPickups"));
       }},
      {"TopContextButton",
       115,
       {{"settingsIcon", Asset("icon_settings")},
        {"pauseIcon", Asset("icon_pause")},
        {"playIcon", Asset("icon_play")},
        {"_iconImage", Ref(kImage)}},
       [](plat::Object& n, plat::Object& t, plat::Object&) {
         auto& c = *n.GetComponent<TopContextButton>();
         // Icons are written like other assets in the record but looked up as sprites by name.
         EXPECT_EQ(c.settingsIcon, plat::Sprites::Get("icon_settings"));
         EXPECT_EQ(c.pauseIcon, plat::Sprites::Get("icon_pause"));
         EXPECT_EQ(c.playIcon, plat::Sprites::Get("icon_play"));
         EXPECT_EQ(c._iconImage.get(), t.GetComponent<plat::Image>());
       }},
      {"ScoreUI",
       117,
       {{"scoreShowHideAnimation", Ref(kAnimation)}},
       [](plat::Object& n, plat::Object& t, plat::Object&) {
         auto& c = *n.GetComponent<ScoreUI>();
         EXPECT_EQ(c.scoreShowHideAnimation.get(), t.GetComponent<UIShowHideAnimation>());
         EXPECT_FALSE(c.logoShowHideAnimation);
       }},
      {"ScoreCounter",
       119,
       {{"_scoreStat", Asset("economy/stat/Score")},
        {"_score", Ref(kText)},
        {"_highscoreColor", Asset("run/pickups/HighscoreColor")}},
       [](plat::Object& n, plat::Object& t, plat::Object&) {
         auto& c = *n.GetComponent<ScoreCounter>();
         EXPECT_EQ(c._scoreStat, Load<PeakStat>("economy/stat/Score"));
         EXPECT_EQ(c._score.get(), t.GetComponent<plat::Text>());
         EXPECT_EQ(c._highscoreColor, Load<ColorSwatch>("run/pickups/HighscoreColor"));
       }},
      {"HighscoreRing",
       121,
       {{"_image", Ref(kImage)}, {"_rectTransform", Ref(kRect)}},
       [](plat::Object& n, plat::Object& t, plat::Object&) {
         auto& c = *n.GetComponent<HighscoreRing>();
         EXPECT_EQ(c._image.get(), t.GetComponent<plat::Image>());
         EXPECT_EQ(c._rectTransform.get(), plat::RectTransform::Of(t));
       }},
      {"PickupUICountText",
       123,
       {{"_text", Ref(kText)}, {"rectTransform", Ref(kRect)}, {"timingData", Asset("run/pickups/TimingCountText")}},
       [](plat::Object& n, plat::Object& t, plat::Object&) {
         auto& c = *n.GetComponent<PickupUICountText>();
         EXPECT_EQ(c._text.get(), t.GetComponent<plat::Text>());
         EXPECT_EQ(c.rectTransform.get(), plat::RectTransform::Of(t));
         EXPECT_EQ(c.timingData, Load<AnimationTimingData>("run/pickups/TimingCountText"));
       }},
      {"PickupUIIndicator",
       125,
       {{"_rectTransform", Ref(kRect)}, {"_image", Ref(kImage)}},
       [](plat::Object& n, plat::Object& t, plat::Object&) {
         auto& c = *n.GetComponent<PickupUIIndicator>();
         EXPECT_EQ(c._image.get(), t.GetComponent<plat::Image>());
         // The rect is set through the field _rectTransform but read back through the getter,
         // which must give the same part.
         EXPECT_EQ(c.GetRectTransform(), plat::RectTransform::Of(t));
       }},
      {"ButtonRestart",
       127,
       {{"score", Asset("economy/stat/Score")}, {"endGameScreen", Ref(kScreen)}},
       [](plat::Object& n, plat::Object&, plat::Object& root) {
         auto& c = *n.GetComponent<ButtonRestart>();
         EXPECT_EQ(c.score, Load<PeakStat>("economy/stat/Score"));
         // Here endGameScreen is a part of the same copy, given by id; the setting of that name in
         // EndGameHandler is a template name instead.
         EXPECT_EQ(c.endGameScreen.get(), On<EndGameScreen>(root, "EndGameScreen"));
       }},
      {"ButtonCloseContinue",
       129,
       {{"countDown", Ref(kImage)}, {"timingData", Asset("ui/timing/TimingSlow")}, {"reviveDecisionTime", 4.5}},
       [](plat::Object& n, plat::Object& t, plat::Object&) {
         auto& c = *n.GetComponent<ButtonCloseContinue>();
         EXPECT_EQ(c.countDown.get(), t.GetComponent<plat::Image>());
         EXPECT_EQ(c.timingData, Load<AnimationTimingData>("ui/timing/TimingSlow"));
         EXPECT_FLOAT_EQ(c.reviveDecisionTime, 4.5f);
       }},
      {"DealsTipsSection",
       131,
       {{"_header", Ref(kText)},
        {"_tipsOrDealsContainer", Ref(kRect)},
        {"_dealsAndTips", Asset("run/tips/DealsAndTips")}},
       [](plat::Object& n, plat::Object& t, plat::Object&) {
         // This component acts as soon as it is made, so its container has to be a real rect in
         // the copy and its collection has to load.
         auto& c = *n.GetComponent<DealsTipsSection>();
         EXPECT_EQ(c._header.get(), t.GetComponent<plat::Text>());
         EXPECT_EQ(c._tipsOrDealsContainer.get(), plat::RectTransform::Of(t));
         EXPECT_EQ(c._dealsAndTips, Load<DealsAndTipsCollection>("run/tips/DealsAndTips"));
         // Its creation step used them: an entry was chosen and its content made in the container.
         EXPECT_NE(c.Shown(), nullptr);
       }},
      {"HUDElement",
       133,
       {{"showHideAnimation", Ref(kAnimation)}, {"showWhen", "IN_GAME|PAUSED"}},
       [](plat::Object& n, plat::Object& t, plat::Object&) {
         auto& c = *n.GetComponent<HUDElement>();
         EXPECT_EQ(c.showHideAnimation.get(), t.GetComponent<UIShowHideAnimation>());
         // Names joined by a bar are read as flags and combined, so the result equals the two
         // flags or-ed together.
         EXPECT_EQ(c.showWhen, UIState::IN_GAME | UIState::PAUSED);
       }},
      {"ShowHide",
       135,
       {{"showWhen", "TITLE"}},
       [](plat::Object& n, plat::Object&, plat::Object&) {
         EXPECT_EQ(n.GetComponent<ShowHide>()->showWhen, UIState::TITLE);
       }},
      {"ContinueScreenMoveOffset",
       137,
       {{"_timingData", Asset("ui/timing/TimingFast")},
        {"_easingData", Asset("ui/easing/EaseOutBack")},
        {"screenOffset", {0, -40}}},
       [](plat::Object& n, plat::Object&, plat::Object&) {
         auto& c = *n.GetComponent<ContinueScreenMoveOffset>();
         EXPECT_EQ(c._timingData, Load<AnimationTimingData>("ui/timing/TimingFast"));
         EXPECT_EQ(c._easingData, Load<AnimationEasingData>("ui/easing/EaseOutBack"));
         // The offset is written as a list of two numbers, x and then y: {0, -40} gives y = -40.
         EXPECT_FLOAT_EQ(c.screenOffset.y, -40);
       }},
      {"AnimateOnDead",
       139,
       {{"_animationController", Ref(kController)}},
       [](plat::Object& n, plat::Object& t, plat::Object&) {
         EXPECT_EQ(n.GetComponent<AnimateOnDead>()->_animationController.get(),
                   t.GetComponent<UIAnimationController>());
       }},
      {"GemExplosion",
       141,
       {{"gems", Asset("economy/currency/Gems")},
        {"_changeDifference", 5},
        {"gemTemplate", "ExplosionGem"},
        {"_endRect", Ref(kRect)},
        {"_particles", Ref(kParticles)},
        {"_amountGiven", Ref(kText)},
        {"_animationController", Ref(kController)}},
       [](plat::Object& n, plat::Object& t, plat::Object&) {
         // One record with an asset, a whole number, a template name and references to four kinds
         // of part.
         auto& c = *n.GetComponent<GemExplosion>();
         EXPECT_EQ(c.gems, Load<Currency>("economy/currency/Gems"));
         EXPECT_EQ(c._changeDifference, 5);
         EXPECT_EQ(c.gemTemplate.name(), "ExplosionGem");
         EXPECT_EQ(c._endRect.get(), plat::RectTransform::Of(t));
         EXPECT_EQ(c._particles.get(), t.GetComponent<plat::ParticleSystem>());
         EXPECT_EQ(c._amountGiven.get(), t.GetComponent<plat::Text>());
         EXPECT_EQ(c._animationController.get(), t.GetComponent<UIAnimationController>());
       }},
      {"ExplosionGem",
       143,
       {{"endTransform", Ref(kRect)}},
       [](plat::Object& n, plat::Object& t, plat::Object&) {
         EXPECT_EQ(n.GetComponent<ExplosionGem>()->endTransform.get(), plat::RectTransform::Of(t));
       }},
      {"EndGameHandler",
       145,
       {{"endGameScreen", "EndGameScreen"}, {"pauseScreen", "PauseGameScreen"}},
       [](plat::Object& n, plat::Object&, plat::Object&) {
         auto& c = *n.GetComponent<EndGameHandler>();
         // Both settings are template names, so the check reads the names; the EndGameScreen
         // record in this copy plays no part in it.
         EXPECT_EQ(c.endGameScreen.name(), "EndGameScreen");
         EXPECT_EQ(c.pauseScreen.name(), "PauseGameScreen");
       }},
      {"PriceUI",
       147,
       {{"price", {{"_currency", Asset("economy/currency/Gems")}, {"_amount", 30}}},
        {"text", Ref(kText)},
        {"image", Ref(kImage)},
        {"templateString", "Buy for [[PRICE]]"},
        {"iconSize", "icon80"},
        {"_hideText", true}},
       [](plat::Object& n, plat::Object& t, plat::Object&) {
         auto& c = *n.GetComponent<PriceUI>();
         // The price is a nested record: its _currency and _amount are read inside the field price
         // and checked through the getters.
         EXPECT_EQ(c.price.GetCurrency(), Load<Currency>("economy/currency/Gems"));
         EXPECT_EQ(c.price.GetCostAmount(), 30);
         EXPECT_EQ(c.text.get(), t.GetComponent<plat::Text>());
         EXPECT_EQ(c.image.get(), t.GetComponent<plat::Image>());
         // The setting must keep the placeholder as written, even though a price is set beside it.
         EXPECT_EQ(c.templateString, "Buy for [[PRICE]]");
         EXPECT_EQ(c.iconSize, IconSizes::icon80);
         EXPECT_TRUE(c._hideText);
       }},
      {"PurchaseInfoPrice",
       149,
       {{"_purchaseInfo", Asset("economy/purchase/Revive")}, {"_text", Ref(kText)}},
       [](plat::Object& n, plat::Object& t, plat::Object&) {
         auto& c = *n.GetComponent<PurchaseInfoPrice>();
         EXPECT_EQ(c._purchaseInfo, Load<StepPurchaseInfo>("economy/purchase/Revive"));
         EXPECT_EQ(c._text.get(), t.GetComponent<plat::Text>());
       }},
      {"PurchaseInfoButtonGraphic",
       151,
       {{"_purchaseButton", Ref(kExchange)}, {"costText", Ref(kText)}},
       [](plat::Object& n, plat::Object& t, plat::Object& root) {
         auto& c = *n.GetComponent<PurchaseInfoButtonGraphic>();
         EXPECT_EQ(c._purchaseButton.get(), On<ButtonCurrencyExchangePurchase>(root, "ButtonCurrencyExchangePurchase"));
         EXPECT_EQ(c.costText.get(), t.GetComponent<plat::Text>());
       }},
      {"CurrencyUIUpdater",
       153,
       {{"currency", Asset("economy/currency/Eggs")},
        {"textComponent", Ref(kText)},
        {"imageComponent", Ref(kImage)},
        {"easeText", false},
        {"startCountOnStart", false},
        {"text", "[COINS] eggs"},
        {"countFromZero", true},
        {"_hideIfZero", true}},
       [](plat::Object& n, plat::Object& t, plat::Object&) {
         auto& c = *n.GetComponent<CurrencyUIUpdater>();
         EXPECT_EQ(c.currency, Load<Currency>("economy/currency/Eggs"));
         EXPECT_EQ(c.textComponent.get(), t.GetComponent<plat::Text>());
         EXPECT_EQ(c.imageComponent.get(), t.GetComponent<plat::Image>());
         EXPECT_FALSE(c.easeText);
         EXPECT_FALSE(c.startCountOnStart);
         EXPECT_EQ(c.text, "[COINS] eggs");
         EXPECT_TRUE(c.countFromZero);
         EXPECT_TRUE(c._hideIfZero);
       }},
      {"PeakStatUIUpdater",
       155,
       {{"peakStat", Asset("economy/stat/Score")}, {"textComponent", Ref(kText)}, {"text", "Best [COINS]"}},
       [](plat::Object& n, plat::Object& t, plat::Object&) {
         auto& c = *n.GetComponent<PeakStatUIUpdater>();
         EXPECT_EQ(c.peakStat, Load<PeakStat>("economy/stat/Score"));
         EXPECT_EQ(c.textComponent.get(), t.GetComponent<plat::Text>());
         EXPECT_EQ(c.text, "Best [COINS]");
       }},
      {"CountedObjectIconColor",
       157,
       {{"countedObject", Asset("economy/currency/Gems")}},
       [](plat::Object& n, plat::Object&, plat::Object&) {
         EXPECT_EQ(n.GetComponent<CountedObjectIconColor>()->countedObject, Load<Currency>("economy/currency/Gems"));
       }},
      {"CountedObjectGraphicsManager",
       159,
       {{"_countedObjectGraphics", {Asset("economy/graphics/GemsGraphics"), Asset("economy/graphics/EggsGraphics")}}},
       [](plat::Object& n, plat::Object&, plat::Object&) {
         // Comparing whole vectors checks the number of entries and their order as well as the
         // assets, so the gems have to come first.
         const std::vector<CountedObjectGraphics*> expected = {
             Load<CountedObjectGraphics>("economy/graphics/GemsGraphics"),
             Load<CountedObjectGraphics>("economy/graphics/EggsGraphics")};
         EXPECT_EQ(n.GetComponent<CountedObjectGraphicsManager>()->_countedObjectGraphics, expected);
       }},
      {"GiveCurrencyButton",
       161,
       {{"currency", Asset("economy/currency/Gems")}, {"amount", 25}},
       [](plat::Object& n, plat::Object&, plat::Object&) {
         auto& c = *n.GetComponent<GiveCurrencyButton>();
         EXPECT_EQ(c.currency, Load<Currency>("economy/currency/Gems"));
         EXPECT_EQ(c.amount, 25);
       }},
  };
  std::vector<json> records;
  for (const Case& c : cases) records.push_back(Node(c.type, c.id, c.fields));
  plat::Object* root = Spawn("screen fields", records);
  ASSERT_NE(root, nullptr);
  // The capture has run since the fixture was made, so this covers set-up, parsing, reading and
  // the creation of every component. One bad setting anywhere in the table fails it, and the log
  // on stderr tells which.
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  plat::Object* targets = root->FindChild("Targets");
  ASSERT_NE(targets, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    plat::Object* node = root->FindChild(c.type);
    ASSERT_NE(node, nullptr);
    // The checks share the copy and run in table order; one that changes a shared part must put it
    // back, as the EndGameScreen and TopUI checks do.
    c.check(*node, *targets, *root);
  }
}

// Each faulty record is spawned on its own. The test then wants three things: the copy is still
// made, a log line names file, component and field, and the setting holds the value it has when
// nothing is given.
TEST_F(ScreenFieldsTest, AMalformedSettingIsReportedWithTheFileAndFieldAndKeepsItsDefault) {
  struct Case {
    const char* type;
    json fields;
    const char* reported;  // the field, as the error line names it
    std::function<void(plat::Object& node)> keptDefault;
  };
  // The faults differ in kind: an unknown name, alone or beside a good one, a number where a name
  // belongs, a template that does not exist, an asset of another type and a reference to a part of
  // another type. For IN_GAME|BOGUS the good half is dropped too: the result is NONE.
  const std::vector<Case> cases = {
      {"HUDElement",
       {{"showWhen", "IN_GAME|BOGUS"}},
       "field 'showWhen'",
       [](plat::Object& n) { EXPECT_EQ(n.GetComponent<HUDElement>()->showWhen, UIState::NONE); }},
      {"ShowHide",
       {{"showWhen", 4}},
       "field 'showWhen'",
       [](plat::Object& n) { EXPECT_EQ(n.GetComponent<ShowHide>()->showWhen, UIState::NONE); }},
      {"RingSpawner",
       {{"_highscoreRingTemplate", "NoSuchRing"}},
       "field '_highscoreRingTemplate'",
       [](plat::Object& n) { EXPECT_FALSE(n.GetComponent<RingSpawner>()->_highscoreRingTemplate); }},
      {"EndGameHandler",
       {{"pauseScreen", 3}},
       "field 'pauseScreen'",
       [](plat::Object& n) { EXPECT_FALSE(n.GetComponent<EndGameHandler>()->pauseScreen); }},
      {"PriceUI",
       {{"iconSize", "huge"}},
       "field 'iconSize'",
       [](plat::Object& n) { EXPECT_EQ(n.GetComponent<PriceUI>()->iconSize, IconSizes::icon40); }},
      {"CountedObjectGraphicsManager",
       {{"_countedObjectGraphics", {Asset("economy/currency/Gems")}}},
       "field '_countedObjectGraphics[0]'",
       [](plat::Object& n) {
         // The error names the entry by its index, and the entry is left out rather than stored as
         // null, so the list is empty.
         EXPECT_TRUE(n.GetComponent<CountedObjectGraphicsManager>()->_countedObjectGraphics.empty());
       }},
      {"ScoreCounter",
       {{"_score", Ref(kImage)}},
       "field '_score'",
       [](plat::Object& n) { EXPECT_FALSE(n.GetComponent<ScoreCounter>()->_score); }},
  };
  int id = 201;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Lines from the case before must not satisfy the search below.
    log.Clear();
    // The type is part of the template's name, so each case registers a template of its own.
    const std::string name = std::string("malformed ") + c.type;
    plat::Object* root = Spawn(name, {Node(c.type, id, c.fields)});
    ASSERT_NE(root, nullptr);
    // For the fifth case this gives: malformed PriceUI.json component 209 (PriceUI): field
    // 'iconSize'. The search is for a substring, so the reason that follows is not fixed here.
    const std::string where = name + ".json component " + std::to_string(id) + " (" + c.type + "): " + c.reported;
    EXPECT_TRUE(log.ContainsSubstring(where)) << "expected an error naming " << where;
    c.keptDefault(*root->FindChild(c.type));
    engine->Destroy(root);
    // Lets the removal take effect, so the next case starts without this copy.
    RunFrames(1);
    // A record takes two ids, since Node puts component 203 on node 202.
    id += 2;
  }
}

// A screen made from its file sits on its parent, wherever the parent is, as a child made in code does.
TEST_F(ScreenFieldsTest, AScreenFromItsFileSitsOnItsParent) {
  // At the origin a screen that ignored its parent would pass as well; only the second position,
  // (3, -4), tells the two apart.
  for (const plat::Vec3 at : {plat::Vec3{0, 0, 0}, plat::Vec3{3, -4, 0}}) {
    plat::ObjectRef parent = engine->CreateObject("Slot");
    // The parent is moved before the screen is made, so the screen has to take up the position it
    // finds rather than follow a later move.
    parent->transform().SetPosition(at);
    plat::Object& screen = content::Screen(*parent, "screens/TipCollectGems", "Tip");
    EXPECT_EQ(screen.parent(), parent.get());
    EXPECT_EQ(screen.name(), "Tip");
    // The screen must land exactly on the parent: x is 3 in the second round, not 0 and not 6.
    EXPECT_FLOAT_EQ(screen.transform().position().x, at.x);
    EXPECT_FLOAT_EQ(screen.transform().position().y, at.y);
    engine->Destroy(parent.get());
    RunFrames(1);
  }
}

}  // namespace
