#include "content/PickupContent.hpp"

#include <string>

#include "content/EconomyContent.hpp"
#include "content/TemplateFields.hpp"
#include "content/UiBuild.hpp"
#include "content/UiContent.hpp"
#include "economy/Currency.hpp"
#include "economy/PeakStat.hpp"
#include "frame/Dump.hpp"
#include "frame/Layers.hpp"
#include "platform/loc/Loc.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/CurrencyToken.hpp"
#include "run/DoorKey.hpp"
#include "run/GemExplosion.hpp"
#include "run/GrowToken.hpp"
#include "run/HUDElement.hpp"
#include "run/HighscoreEffect.hpp"
#include "run/PickupParticles.hpp"
#include "run/RingSpawner.hpp"
#include "run/ScoreCounter.hpp"
#include "run/ScoreToken.hpp"
#include "run/ScoreUI.hpp"
#include "ui/AnimationEasingData.hpp"
#include "ui/AnimationTimingData.hpp"
#include "ui/ColorSwatch.hpp"
#include "ui/UIAnimationController.hpp"
#include "ui/UIFadeAnimation.hpp"
#include "ui/UIScaleAnimation.hpp"
#include "ui/UIShowHideAnimation.hpp"

namespace content {

namespace {

// Templates spawned while the game runs, by the names their copies have always had, and their files.
constexpr const char* kGemIcon = "PickupUIGem";
constexpr const char* kEggIcon = "PickupUIEgg";
constexpr const char* kCountText = "PickupUICountText";
constexpr const char* kExplosionGem = "ExplosionGem";
constexpr const char* kHighscoreRing = "HighscoreRing";
constexpr const char* kTemplateFiles[][2] = {{kGemIcon, "screens/PickupUIGem"},
                                             {kEggIcon, "screens/PickupUIEgg"},
                                             {kCountText, "screens/PickupUICountText"},
                                             {kExplosionGem, "screens/ExplosionGem"},
                                             {kHighscoreRing, "screens/HighscoreRing"}};

// Data assets (data/run/pickups/...).
constexpr const char* kGemColor = "run/pickups/GemColor";
constexpr const char* kHighscoreColor = "run/pickups/HighscoreColor";

constexpr const char* kFountainParticles = "particles/GemFountain";
constexpr const char* kHighscoreParticles = "particles/HighscoreSparkles";
// Gems gained quietly before the fountain plays.
constexpr int kFountainThreshold = 5;
// The top bar's strip is this high; the score sits under it and the corner button.
constexpr float kScoreTop = -330;

AnimationTimingData* Timing(const char* name) { return plat::Assets::Load<AnimationTimingData>(name); }
AnimationEasingData* Easing(const char* name) { return plat::Assets::Load<AnimationEasingData>(name); }
const ColorSwatch* SwatchAsset(const char* name) { return plat::Assets::Load<ColorSwatch>(name); }

plat::Text& TextOn(plat::Object& o, const std::string& text, int fontSize, plat::Color color = {1, 1, 1, 1}) {
  plat::Text& t = o.AddComponent<plat::Text>(text);
  t.SetFont(plat::Loc::FontFor(plat::Loc::CurrentCode()));
  t.SetFontSize(fontSize);
  t.SetBold(true);
  t.SetWrap(false);
  t.SetAlignment(plat::Alignment::MiddleCenter);
  t.SetColor(color);
  t.SetHitTestTarget(false);
  return t;
}

plat::Canvas& AddCanvas(plat::Object& o, int sortingOrder) {
  plat::RectTransform::Ensure(o);
  plat::Canvas& canvas = o.AddComponent<plat::Canvas>();
  canvas.SetCameraName(Layers::kInterfaceCamera);
  canvas.SetSortingOrder(sortingOrder);
  return canvas;
}

// Pops in from nothing and shrinks away; hidden from its first frame.
UIShowHideAnimation& PopIn(plat::Object& o, bool fade) {
  UIShowHideAnimation& a = o.AddComponent<UIShowHideAnimation>();
  a.startHidden = true;
  a.SetTimingData(Timing("ui/timing/TimingNormal"));
  a.SetEasingData(Easing("ui/easing/EaseOutBack"));
  a.SetHideTimingData(Timing("ui/timing/TimingFast"));
  a.SetHideEasingData(Easing("ui/easing/EaseInQuad"));
  o.AddComponent<UIScaleAnimation>().hideScale = 0.5f;
  if (fade) o.AddComponent<UIFadeAnimation>().fadeChildren = true;
  return a;
}

plat::Object* FindPath(plat::Object& root, std::initializer_list<const char*> names) {
  plat::Object* o = &root;
  for (const char* name : names) {
    o = o ? o->FindChild(name) : nullptr;
  }
  return o;
}

plat::RectTransform* RectAt(plat::Object& root, std::initializer_list<const char*> names) {
  plat::Object* o = FindPath(root, names);
  return o ? plat::RectTransform::Of(*o) : nullptr;
}

}  // namespace

void RegisterPickupTemplates(plat::Engine& engine) {
  for (const auto& [name, file] : kTemplateFiles) RegisterFileTemplate(engine, name, file);
  // What the score on screen shows, for scripted runs.
  Dump::AddProvider("scoreDisplay", [](nlohmann::json& out) {
    const ScoreCounter* counter = plat::FindFirst<ScoreCounter>();
    const plat::Text* text = counter ? counter->_score.get() : nullptr;
    if (!text) return;
    out["scoreDisplay"] = {
        {"text", text->text()},
        {"visible", text->object().activeInHierarchy()},
        {"alpha", text->color().a},
        {"scale", text->object().parent() ? text->object().parent()->transform().localScale().x : 1.0f}};
  });
}

void AddScoreDisplays(plat::Object& uiRoot) {
  plat::Engine& engine = plat::Engine::Current();
  PeakStat* score = plat::Assets::Load<PeakStat>(kScoreAsset);

  // The run's score, under the top bar, there while a run is live or paused.
  plat::Object& display = Child(uiRoot, "ScoreDisplay");
  AddCanvas(display, Layers::kScore);
  plat::Object& hud = Child(display, "ScoreHUD");
  Stretch(hud);
  UIShowHideAnimation& hudAnimation = hud.AddComponent<UIShowHideAnimation>();
  hudAnimation.startHidden = true;
  hudAnimation.SetTimingData(Timing("ui/timing/TimingFast"));
  hud.AddComponent<UIFadeAnimation>().fadeChildren = true;
  // On the canvas, not on the element it hides: a hidden element's object goes inactive.
  HUDElement& hudElement = display.AddComponent<HUDElement>();
  hudElement.showHideAnimation = plat::Ref<UIShowHideAnimation>(&hudAnimation);
  hudElement.showWhen = UIState::IN_GAME | UIState::PAUSED;

  plat::Object& holder = Child(hud, "Score");
  plat::RectTransform& holderRect = Rect(holder, {700, 240});
  holderRect.SetAnchors({0.5f, 1}, {0.5f, 1});
  holderRect.SetAnchoredPosition({0, kScoreTop});
  UIShowHideAnimation& scoreAnimation = PopIn(holder, false);
  plat::Object& number = Child(holder, "Amount");
  Rect(number, {700, 240});
  plat::Text& text = TextOn(number, "0", 190);

  ScoreCounter& counter = display.AddComponent<ScoreCounter>();
  counter._scoreStat = score;
  counter._score = plat::Ref<plat::Text>(&text);
  counter._highscoreColor = SwatchAsset(kHighscoreColor);
  ScoreUI& scoreUi = display.AddComponent<ScoreUI>();
  scoreUi.scoreShowHideAnimation = plat::Ref<UIShowHideAnimation>(&scoreAnimation);
  // The title card is the game's logo and gives way to the run by itself.

  // The gem fountain, over the run's screens, its gems flying to the gem counter.
  plat::Object& fountain = Child(uiRoot, "GemFountain");
  AddCanvas(fountain, Layers::kFountain);
  GemExplosion& gems = fountain.AddComponent<GemExplosion>();
  gems.gems = plat::Assets::Load<Currency>(kGemsAsset);
  gems._changeDifference = kFountainThreshold;
  gems.gemTemplate = engine.LoadTemplate(kExplosionGem);
  if (plat::Object* top = uiRoot.FindChild("TopBar"))
    gems._endRect = plat::Ref<plat::RectTransform>(RectAt(*top, {"Strip", "Gems", "Icon"}));

  plat::Object& burst = Child(fountain, "Particles");
  Rect(burst, {10, 10});
  plat::ParticleSystem& particles = burst.AddComponent<plat::ParticleSystem>();
  ReadFromTemplate(particles, kFountainParticles);
  if (const ColorSwatch* color = SwatchAsset(kGemColor)) particles.startColor = color->color;
  gems._particles = plat::Ref<plat::ParticleSystem>(&particles);

  plat::Object& amount = Child(fountain, "AmountGiven");
  Rect(amount, {700, 200}, {0, 120});
  const ColorSwatch* gemColor = SwatchAsset(kGemColor);
  plat::Text& given = TextOn(amount, "+0", 150, gemColor ? gemColor->color : plat::Color(1, 1, 1, 1));
  gems._amountGiven = plat::Ref<plat::Text>(&given);
  UIShowHideAnimation& amountAnimation = PopIn(amount, true);
  UIAnimationController& controller = fountain.AddComponent<UIAnimationController>();
  controller.showOnStart = false;
  controller.uiAnimations = {plat::Ref<UIShowHideAnimation>(&amountAnimation)};
  gems._animationController = plat::Ref<UIAnimationController>(&controller);
}

void FinishHighscoreEffect(plat::Object& effect) {
  // The sparkles' look is a particle file of its own; their colour is the highscore swatch.
  const HighscoreEffect* celebration = effect.GetComponent<HighscoreEffect>();
  if (plat::ParticleSystem* particles = celebration ? celebration->particles.get() : nullptr) {
    ReadFromTemplate(*particles, kHighscoreParticles);
    if (const ColorSwatch* color = SwatchAsset(kHighscoreColor)) particles->startColor = color->color;
  }
  // "New best!" where the language has it, the plain "Best" otherwise.
  if (plat::Object* caption = FindPath(effect, {"NewBest", "Caption"}))
    if (plat::Text* text = caption->GetComponent<plat::Text>())
      text->SetText(plat::Loc::Translate(plat::Loc::HasTerm("Run/NewBest") ? "Run/NewBest" : "Run/Best"));
}

}  // namespace content
