/*
 * Registers the run's screen templates and builds the objects a run needs in the scene. Screens
 * that need work beyond their file are registered with a build function, which fills the copy from
 * the file and then completes it; the others are registered by file alone. AddRun fetches the
 * end-of-run and pause screens by their registered names, so RegisterRunTemplates has to come
 * first. The top bar is made last because it takes the animation created for the context button.
 */
#include "content/RunContent.hpp"

#include <memory>
#include <string>

#include "content/EconomyContent.hpp"
#include "content/InterfaceContent.hpp"
#include "content/PickupContent.hpp"
#include "content/PurchaseContent.hpp"
#include "content/SoundContent.hpp"
#include "content/UiBuild.hpp"
#include "economy/Currency.hpp"
#include "economy/PeakStat.hpp"
#include "economy/Stat.hpp"
#include "economy/StepPurchaseInfo.hpp"
#include "frame/Dump.hpp"
#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Blueprint.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "presentation/RandomSound.hpp"
#include "run/EndGameHandler.hpp"
#include "run/GameManager.hpp"
#include "run/PauseKey.hpp"
#include "run/StateController.hpp"
#include "run/TopContextButton.hpp"
#include "run/TopUI.hpp"
#include "ui/AnimationEasingData.hpp"
#include "ui/AnimationTimingData.hpp"
#include "ui/UIFadeAnimation.hpp"
#include "ui/UIScaleAnimation.hpp"
#include "ui/UIShowHideAnimation.hpp"

namespace content {

namespace {

// The plain names are those the engine registers and looks up; the ones starting with "screens/"
// are the files that the build functions load.
constexpr const char* kEndGameScreenTemplate = "EndGameScreen";
constexpr const char* kEndGameScreenFile = "screens/EndGameScreen";
constexpr const char* kPauseScreenTemplate = "PauseGameScreen";
constexpr const char* kTipCollectGemsTemplate = "TipCollectGems";
constexpr const char* kTipEggExchangeTemplate = "TipEggExchange";
constexpr const char* kTipEggExchangeFile = "screens/TipEggExchange";

AnimationTimingData* Timing(const char* name) { return plat::Assets::Load<AnimationTimingData>(name); }
AnimationEasingData* Easing(const char* name) { return plat::Assets::Load<AnimationEasingData>(name); }

// A screen element's show/hide switch: hidden from its first frame, it pops in and shrinks out.
UIShowHideAnimation& PopIn(plat::Object& o, bool fade = true) {
  UIShowHideAnimation& a = o.AddComponent<UIShowHideAnimation>();
  a.startHidden = true;
  // Showing and hiding each have their own timing and easing, so an element can leave faster than
  // it arrives.
  a.SetTimingData(Timing("ui/timing/TimingNormal"));
  a.SetEasingData(Easing("ui/easing/EaseOutBack"));
  a.SetHideTimingData(Timing("ui/timing/TimingFast"));
  a.SetHideEasingData(Easing("ui/easing/EaseInQuad"));
  // Hiding shrinks the element to 70 % of its size, not to nothing; the fade, where it is added,
  // takes care of the rest.
  o.AddComponent<UIScaleAnimation>().hideScale = 0.7f;
  if (fade) o.AddComponent<UIFadeAnimation>().fadeChildren = true;
  return a;
}

// Builds a copy from the template file; false, with an error naming the file, when it is missing.
bool FromFile(plat::Object& root, const char* file) {
  const std::shared_ptr<const plat::Blueprint> bp = plat::Blueprint::Load(file);
  if (!bp) {
    plat::Log::Error(std::string("The template file '") + file + "' is missing: copies of '" + root.name() +
                     "' stay empty");
    return false;
  }
  // The object already exists at this point: the blueprint fills `root` itself, which lets the
  // callers look up children on it afterwards.
  bp->Instantiate(root);
  return true;
}

// The end-of-run screen, and what its file cannot say about the new-best celebration.
void BuildEndGameScreen(plat::Object& root) {
  // The celebration is a child that comes from the file, so there is nothing to complete when
  // loading fails.
  if (!FromFile(root, kEndGameScreenFile)) return;
  if (plat::Object* effect = root.FindChild("HighscoreEffect")) FinishHighscoreEffect(*effect);
}

// The egg exchange tip, with the exchange button in its slot (none while the exchange is missing).
void BuildTipEggExchange(plat::Object& root) {
  if (!FromFile(root, kTipEggExchangeFile)) return;
  // The button goes under the slot, so the tip's file decides where it appears. A file without the
  // slot gives a tip without the button.
  if (plat::Object* slot = root.FindChild("Exchange")) AddEggExchangeButton(*slot);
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
  // A build function is registered here in place of a file, so each copy of the screen gets its
  // celebration completed.
  engine.RegisterTemplate(kEndGameScreenTemplate, BuildEndGameScreen);
  RegisterFileTemplate(engine, kPauseScreenTemplate, "screens/PauseGameScreen");
  RegisterFileTemplate(engine, kTipCollectGemsTemplate, "screens/TipCollectGems");
  engine.RegisterTemplate(kTipEggExchangeTemplate, BuildTipEggExchange);
  Dump::AddProvider("gems", [](nlohmann::json& out) {
    // The currency is looked up at every dump, so the amount is the one at that moment. Without
    // the asset the "gems" entry is left out.
    if (Currency* gems = plat::Assets::Load<Currency>(kGemsAsset)) out["gems"] = gems->Amount();
  });
}

void AddRun(plat::Object& uiRoot) {
  plat::Engine& engine = plat::Engine::Current();

  plat::CreateObject("StateController")->AddComponent<StateController>();
  plat::ObjectRef runObject = plat::CreateObject("GameManager");
  GameManager& run = runObject->AddComponent<GameManager>();
  runObject->AddComponent<PauseKey>();
  // These are data assets found by path, and the manager gets whatever the lookup returns, null
  // included.
  run.scoreStat = plat::Assets::Load<PeakStat>(kScoreAsset);
  run.deathStat = plat::Assets::Load<Stat>(kDeathsAsset);
  run.gamesPlayedStat = plat::Assets::Load<Stat>(kGamesPlayedAsset);
  run.revivesUsedStat = plat::Assets::Load<Stat>(kRevivesUsedAsset);
  run.revivePurchase = plat::Assets::Load<StepPurchaseInfo>(kRevivePurchaseAsset);
  // The sound is built on the manager's own object, and the manager keeps only a reference to it.
  run._reviveSound = plat::Ref<RandomSound>(&AddRandomSound(*runObject, "ReviveSound", "room_cleared", kSfxGroup));

  plat::Object& screens = Child(uiRoot, "EndGameHandler");
  EndGameHandler& handler = screens.AddComponent<EndGameHandler>();
  // The handler is given templates, not screens: neither screen exists in the scene until a copy
  // is spawned from its template.
  handler.endGameScreen = engine.LoadTemplate(kEndGameScreenTemplate);
  handler.pauseScreen = engine.LoadTemplate(kPauseScreenTemplate);

  TopContextButton& context = AddTopContextButton(uiRoot);
  // Passing false leaves out the fade component, so this button only scales when it is shown or
  // hidden.
  UIShowHideAnimation& contextAnimation = PopIn(context.object(), false);
  // This has to follow PopIn, which sets the flag to true; the context button is in view from the
  // start.
  contextAnimation.startHidden = false;
  // The context button's animation becomes the settings animation of the top bar, which can then
  // move the button together with its counters.
  AddTopUI(uiRoot, contextAnimation);
}

}  // namespace content
