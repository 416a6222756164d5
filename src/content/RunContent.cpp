#include "content/RunContent.hpp"

#include <string>
#include <utility>

#include "content/EconomyContent.hpp"
#include "content/InterfaceContent.hpp"
#include "content/PickupContent.hpp"
#include "content/PurchaseContent.hpp"
#include "content/SoundContent.hpp"
#include "content/UiBuild.hpp"
#include "economy/Currency.hpp"
#include "economy/CurrencyUIUpdater.hpp"
#include "economy/PeakStat.hpp"
#include "economy/Stat.hpp"
#include "economy/StepPurchaseInfo.hpp"
#include "frame/Dump.hpp"
#include "frame/Layers.hpp"
#include "platform/loc/Loc.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/RandomSound.hpp"
#include "run/ButtonCloseContinue.hpp"
#include "run/ButtonRestart.hpp"
#include "run/ButtonResume.hpp"
#include "run/DealOrTip.hpp"
#include "run/DealsAndTipsCollection.hpp"
#include "run/DealsTipsSection.hpp"
#include "run/EndGameHandler.hpp"
#include "run/EndGameScreen.hpp"
#include "run/GameCurrencyPickups.hpp"
#include "run/GameManager.hpp"
#include "run/HighscoreEffect.hpp"
#include "run/PauseGameScreen.hpp"
#include "run/PauseKey.hpp"
#include "run/StateController.hpp"
#include "run/TopContextButton.hpp"
#include "run/TopUI.hpp"
#include "ui/AnimationEasingData.hpp"
#include "ui/AnimationTimingData.hpp"
#include "ui/UIAnimationController.hpp"
#include "ui/UIFadeAnimation.hpp"
#include "ui/UIScaleAnimation.hpp"
#include "ui/UIShowHideAnimation.hpp"
#include "ui/UISlideAnimation.hpp"

namespace content {

namespace {

constexpr const char* kEndGameScreenTemplate = "EndGameScreen";
constexpr const char* kPauseScreenTemplate = "PauseGameScreen";
constexpr const char* kTipCollectGemsTemplate = "TipCollectGems";
constexpr const char* kTipEggExchangeTemplate = "TipEggExchange";
constexpr const char* kDealsAndTipsAsset = "run/tips/DealsAndTips";

// Draw order among the interface canvases: above the title card (10) and the top bar (20), below the
// top button (100), so the settings stay reachable over the run's screens, and below every overlay.
// The top bar is this high; the screens keep below it.
constexpr float kTopBarHeight = 150;

constexpr plat::Color kCardColor = plat::Color::FromBytes(0x1C, 0x24, 0x3A, 0xE6);
constexpr plat::Color kButtonColor = plat::Color::FromBytes(0x45, 0x55, 0x7E);
constexpr plat::Color kRestartColor = plat::Color::FromBytes(0x4C, 0xAF, 0x6A);
constexpr plat::Color kBackdropColor = plat::Color::FromBytes(0x08, 0x0C, 0x16, 0xFF);
constexpr float kBackdropAlpha = 0.55f;

AnimationTimingData* Timing(const char* name) { return plat::Assets::Load<AnimationTimingData>(name); }
AnimationEasingData* Easing(const char* name) { return plat::Assets::Load<AnimationEasingData>(name); }

// A screen element's show/hide switch: hidden from its first frame, it pops in and shrinks out.
UIShowHideAnimation& PopIn(plat::Object& o, bool fade = true) {
  UIShowHideAnimation& a = o.AddComponent<UIShowHideAnimation>();
  a.startHidden = true;
  a.SetTimingData(Timing("ui/timing/TimingNormal"));
  a.SetEasingData(Easing("ui/easing/EaseOutBack"));
  a.SetHideTimingData(Timing("ui/timing/TimingFast"));
  a.SetHideEasingData(Easing("ui/easing/EaseInQuad"));
  o.AddComponent<UIScaleAnimation>().hideScale = 0.7f;
  if (fade) o.AddComponent<UIFadeAnimation>().fadeChildren = true;
  return a;
}

// The same switch with a fade to a partial alpha only (the dim backdrops).
UIShowHideAnimation& FadeIn(plat::Object& o, float alpha) {
  UIShowHideAnimation& a = o.AddComponent<UIShowHideAnimation>();
  a.startHidden = true;
  a.SetTimingData(Timing("ui/timing/TimingNormal"));
  a.SetEasingData(Easing("ui/easing/EaseOutQuad"));
  a.SetHideTimingData(Timing("ui/timing/TimingFast"));
  a.SetHideEasingData(Easing("ui/easing/EaseInQuad"));
  o.AddComponent<UIFadeAnimation>().maxAlpha = alpha;
  return a;
}

// `follower` shows and hides with `leader`, with the same timing.
void Follow(UIShowHideAnimation& leader, UIShowHideAnimation& follower) {
  const plat::Ref<UIShowHideAnimation> f(&follower);
  leader.OnShow.Subscribe(plat::Owner(&follower), plat::ListenerKey("FollowShow"),
                          [f](bool instant, float delay, AnimationTimingData*, AnimationEasingData*) {
                            if (UIShowHideAnimation* a = f.get()) a->Show(instant, delay);
                          });
  leader.OnHide.Subscribe(plat::Owner(&follower), plat::ListenerKey("FollowHide"),
                          [f](bool instant, float delay, AnimationTimingData*, AnimationEasingData*) {
                            if (UIShowHideAnimation* a = f.get()) a->Hide(instant, delay);
                          });
}

// A wide button: a rounded panel, an optional icon on its left and a label.
plat::Object& WideButton(plat::Object& parent, const char* name, plat::Vec2 size, plat::Vec2 position,
                         plat::Color color, const std::string& text, const char* icon = nullptr) {
  plat::Object& o = Child(parent, name);
  Rect(o, size, position);
  Picture(o, "rounded_square", color, true);
  const float iconRoom = icon ? 90.0f : 0.0f;
  if (icon) {
    plat::Object& i = Child(o, "Icon");
    Rect(i, {72, 72}, {-size.x / 2 + 70, 0});
    Picture(i, icon, {1, 1, 1, 1}, false);
  }
  Label(o, "Label", text, 64, {size.x - 60 - iconRoom, size.y - 30}, {iconRoom / 2, 0}, true);
  return o;
}

plat::Canvas& ScreenCanvas(plat::Object& root, int sortingOrder) {
  root.SetLayer(root.parent() ? root.parent()->layer() : root.layer());
  Stretch(root);
  plat::Canvas& canvas = root.AddComponent<plat::Canvas>();
  canvas.SetCameraName(Layers::kInterfaceCamera);
  canvas.SetSortingOrder(sortingOrder);
  return canvas;
}

// --- The end-of-run screen ---------------------------------------------------------------------------

// The score card: the run's score counting up under its caption.
UIShowHideAnimation& AddScoreCard(plat::Object& root, PeakStat* score) {
  plat::Object& card = Child(root, "YourScore");
  Rect(card, {640, 300}, {0, 430});
  Picture(card, "rounded_square", kCardColor, false);
  Label(card, "Caption", plat::Loc::Translate("Run/Score"), 56, {560, 70}, {0, 95}, false,
        Swatch("ui/swatch/SwatchAccent", {1, 0.8f, 0.35f, 1}));
  plat::Text& number = Label(card, "Amount", "0", 150, {600, 180}, {0, -30}, true);
  CurrencyUIUpdater& label = card.AddComponent<CurrencyUIUpdater>();
  label.currency = score;
  label.textComponent = plat::Ref<plat::Text>(&number);
  return PopIn(card);
}

// The best score so far, with the star of the top bar.
UIShowHideAnimation& AddBestCard(plat::Object& root, PeakStat* score) {
  plat::Object& card = Child(root, "YourBest");
  Rect(card, {640, 130}, {0, 200});
  Picture(card, "rounded_square", kCardColor, false);
  const plat::Color accent = Swatch("ui/swatch/SwatchAccent", {1, 0.8f, 0.35f, 1});
  plat::Object& star = Child(card, "Star");
  Rect(star, {72, 72}, {-240, 0});
  Picture(star, "icon_star", accent, false);
  Label(card, "Caption", plat::Loc::Translate("Run/Best"), 56, {220, 90}, {-80, 0}, false, accent);
  Label(card, "Amount", std::to_string(score ? score->GetPeak() : 0), 80, {300, 100}, {150, 0}, true);
  return PopIn(card);
}

// The tip: a header and the entry's content, chosen when the screen is made.
UIShowHideAnimation& AddTips(plat::Object& root) {
  plat::Object& section = Child(root, "DealsAndTips");
  Rect(section, {900, 420}, {0, -170});
  Picture(section, "rounded_square", kCardColor, false);
  plat::Text& header = Label(section, "Header", "", 60, {820, 90}, {0, 140}, true,
                             Swatch("ui/swatch/SwatchAccent", {1, 0.8f, 0.35f, 1}));
  plat::Object& container = Child(section, "Content");
  Rect(container, {820, 260}, {0, -45});
  DealsTipsSection& tips = section.AddComponent<DealsTipsSection>();
  tips._header = plat::Ref<plat::Text>(&header);
  tips._tipsOrDealsContainer = plat::Ref<plat::RectTransform>(plat::RectTransform::Of(container));
  tips._dealsAndTips = plat::Assets::Load<DealsAndTipsCollection>(kDealsAndTipsAsset);
  return PopIn(section);
}

void BuildEndGameScreen(plat::Object& root) {
  ScreenCanvas(root, Layers::kEndScreens);
  PeakStat* score = plat::Assets::Load<PeakStat>(kScoreAsset);
  EndGameScreen& screen = root.AddComponent<EndGameScreen>();
  screen._score = score;

  // The world dims behind the screen (not the top bar); the dimming comes and goes with the score.
  plat::Object& backdrop = Child(root, "Backdrop");
  Stretch(backdrop, kTopBarHeight);
  Picture(backdrop, "white", kBackdropColor, true);
  UIShowHideAnimation& dim = FadeIn(backdrop, kBackdropAlpha);

  UIShowHideAnimation& yourScore = AddScoreCard(root, score);
  Follow(yourScore, dim);
  screen.yourScore = plat::Ref<UIShowHideAnimation>(&yourScore);
  screen.yourBest = plat::Ref<UIShowHideAnimation>(&AddBestCard(root, score));
  screen.dealsAndTipsSection = plat::Ref<UIShowHideAnimation>(&AddTips(root));

  // The continue screen: its question, the revive offers (they arrive with their buttons; their
  // place stays empty and hidden until then) and the way out.
  plat::Object& continueScreen = Child(root, "ContinueScreen");
  Stretch(continueScreen);
  UIShowHideAnimation& question = PopIn(
      Label(continueScreen, "ContinueTitle", plat::Loc::Translate("Run/Continue"), 110, {900, 150}, {0, -10}, true)
          .object());
  plat::Object& offers = Child(continueScreen, "ContinueOffers");
  Rect(offers, {900, 260}, {0, -200});
  offers.SetActive(false);
  plat::Object& close = WideButton(continueScreen, "ButtonCloseContinue", {560, 150}, {0, -420}, kButtonColor,
                                   plat::Loc::Translate("Run/NoThanks"));
  close.AddComponent<ButtonCloseContinue>();
  AddButtonFeedback(close);
  UIShowHideAnimation& closeAnimation = PopIn(close);
  UIAnimationController& continueController = continueScreen.AddComponent<UIAnimationController>();
  continueController.showOnStart = false;
  continueController.staggerTime = 0.08f;
  continueController.uiAnimations = {plat::Ref<UIShowHideAnimation>(&question),
                                     plat::Ref<UIShowHideAnimation>(&closeAnimation)};
  screen.continueScreenAnimationController = plat::Ref<UIAnimationController>(&continueController);

  // The end screen: the restart.
  plat::Object& endScreen = Child(root, "EndScreen");
  Stretch(endScreen);
  plat::Object& restart = WideButton(endScreen, "ButtonRestart", {600, 170}, {0, -560}, kRestartColor,
                                     plat::Loc::Translate("Run/Restart"), "icon_restart");
  ButtonRestart& restartButton = restart.AddComponent<ButtonRestart>();
  restartButton.score = score;
  restartButton.endGameScreen = plat::Ref<EndGameScreen>(&screen);
  AddButtonFeedback(restart);
  UIShowHideAnimation& restartAnimation = PopIn(restart);
  UIAnimationController& endController = endScreen.AddComponent<UIAnimationController>();
  endController.showOnStart = false;
  endController.uiAnimations = {plat::Ref<UIShowHideAnimation>(&restartAnimation)};
  screen.endScreenAnimationController = plat::Ref<UIAnimationController>(&endController);

  // The new-best celebration, over everything else of the screen.
  if (HighscoreEffect* effect = AddHighscoreEffect(root)) screen._highscoreEffect = plat::Ref<HighscoreEffect>(effect);
}

// --- Tip contents ------------------------------------------------------------------------------------

plat::Text& TipText(plat::Object& root, const char* term, plat::Vec2 size, plat::Vec2 position) {
  plat::Text& text = Label(root, "Text", plat::Loc::Translate(term), 46, size, position);
  text.SetWrap(true);
  text.SetBestFit(false);
  return text;
}

// Tip contents are made inside the section's container and take its layer.
void TipRoot(plat::Object& root) {
  if (const plat::Object* parent = root.parent()) root.SetLayer(parent->layer());
  Stretch(root);
}

void BuildTipCollectGems(plat::Object& root) {
  TipRoot(root);
  plat::Object& gem = Child(root, "Gem");
  Rect(gem, {120, 120}, {-330, 0});
  Picture(gem, "gem", {1, 1, 1, 1}, false);
  TipText(root, "Tip/CollectGems/Text", {600, 240}, {70, 0});
}

void BuildTipEggExchange(plat::Object& root) {
  TipRoot(root);
  TipText(root, "Tip/EggExchange/Text", {780, 120}, {0, 65});
  plat::Object& slot = Child(root, "Exchange");
  Rect(slot, {780, 120}, {0, -65});
  AddEggExchangeButton(slot);
}

// --- The top of the screen ---------------------------------------------------------------------------

void AddTopUI(plat::Object& uiRoot, UIShowHideAnimation& settingsAnimation) {
  plat::Object& bar = AddTopBar(uiRoot);
  // The settings button is the interface's own object; the top moves it aside with the counters.
  if (TopUI* top = bar.GetComponent<TopUI>())
    top->settingsAnimation = plat::Ref<UIShowHideAnimation>(&settingsAnimation);
}

}  // namespace

void RegisterRunTemplates(plat::Engine& engine) {
  engine.RegisterTemplate(kEndGameScreenTemplate, BuildEndGameScreen);
  RegisterFileTemplate(engine, kPauseScreenTemplate, "screens/PauseGameScreen");
  engine.RegisterTemplate(kTipCollectGemsTemplate, BuildTipCollectGems);
  engine.RegisterTemplate(kTipEggExchangeTemplate, BuildTipEggExchange);
  Dump::AddProvider("gems", [](nlohmann::json& out) {
    if (Currency* gems = plat::Assets::Load<Currency>(kGemsAsset)) out["gems"] = gems->Amount();
  });
}

void AddRun(plat::Object& uiRoot) {
  plat::Engine& engine = plat::Engine::Current();

  plat::CreateObject("StateController")->AddComponent<StateController>();
  plat::ObjectRef runObject = plat::CreateObject("GameManager");
  GameManager& run = runObject->AddComponent<GameManager>();
  runObject->AddComponent<PauseKey>();
  run.scoreStat = plat::Assets::Load<PeakStat>(kScoreAsset);
  run.deathStat = plat::Assets::Load<Stat>(kDeathsAsset);
  run.gamesPlayedStat = plat::Assets::Load<Stat>(kGamesPlayedAsset);
  run.revivesUsedStat = plat::Assets::Load<Stat>(kRevivesUsedAsset);
  run.revivePurchase = plat::Assets::Load<StepPurchaseInfo>(kRevivePurchaseAsset);
  run._reviveSound = plat::Ref<RandomSound>(&AddRandomSound(*runObject, "ReviveSound", "room_cleared", kSfxGroup));

  plat::Object& screens = Child(uiRoot, "EndGameHandler");
  EndGameHandler& handler = screens.AddComponent<EndGameHandler>();
  handler.endGameScreen = engine.LoadTemplate(kEndGameScreenTemplate);
  handler.pauseScreen = engine.LoadTemplate(kPauseScreenTemplate);

  TopContextButton& context = AddTopContextButton(uiRoot);
  UIShowHideAnimation& contextAnimation = PopIn(context.object(), false);
  contextAnimation.startHidden = false;
  AddTopUI(uiRoot, contextAnimation);
}

}  // namespace content
