/*
 * Connects the best-score stat and the end screen event to the widgets along the top. Creation
 * links and subscribes, start chooses between two opening sequences by the first-load flag, and
 * later peaks update the number and punch the star. Every widget reference is checked before use,
 * so a scene may leave some out. Pickup calls are only forwarded.
 */
#include "run/TopUI.hpp"

#include <string>

#include "economy/PeakStat.hpp"
#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/FirstLoadCheck.hpp"
#include "run/FollowShowHide.hpp"
#include "run/GameCurrencyPickups.hpp"
#include "run/StateController.hpp"
#include "ui/UIShowHideAnimation.hpp"

void TopUI::OnCreate() {
  // Gems and eggs step aside together.
  if (UIShowHideAnimation* gems = gemsAnimation.get())
    if (UIShowHideAnimation* eggs = eggsAnimation.get()) FollowShowHide(*gems, *eggs);
  if (score) {
    score->OnPeakChanged.Subscribe(this, &TopUI::OnPeakChanged);
    // The event tells only of later changes, so the stored peak is written once here.
    SetScore(score->GetPeak());
  }
  // The end screen has no authored hook into the top, so the top listens itself.
  _stateController = plat::Ref<StateController>(StateController::script());
  if (StateController* states = _stateController.get())
    states->OnShowEndScreen.Subscribe(this, &TopUI::OnShowEndScreen);
}

void TopUI::OnStart() {
  // On the first load only the best score waits a frame; the rest show at once, and ageRaging is
  // shown on this path alone. Afterwards the four main widgets all wait for the next frame.
  if (!FirstLoadCheck::hasLoaded) {
    plat::StartRoutine(*this, ShowHighscoreNextFrame());
    if (UIShowHideAnimation* a = settingsAnimation.get()) a->Show(true);
    if (UIShowHideAnimation* a = gemsAnimation.get()) a->Show(true);
    if (UIShowHideAnimation* a = costumesButton.get()) a->Show();
    if (UIShowHideAnimation* a = ageRaging.get()) a->Show();
    return;
  }
  plat::StartRoutine(*this, ShowAllNextFrame());
}

void TopUI::OnDestroy() {
  if (score) score->OnPeakChanged.Unsubscribe(this, &TopUI::OnPeakChanged);
  // Destruction order within a scene is not fixed, so the controller may already be on its way out
  // here.
  if (StateController* states = _stateController.PeekUntilReleased())
    states->OnShowEndScreen.Unsubscribe(this, &TopUI::OnShowEndScreen);
  // The punch works on the star, a separate object, and must not outlive its owner's handle.
  plat::Tweens::Kill(_punch);
}

plat::Task TopUI::ShowHighscoreNextFrame() {
  co_await plat::NextFrame{};
  if (UIShowHideAnimation* a = highscoreAnimation.get()) a->Show();
}

plat::Task TopUI::ShowAllNextFrame() {
  co_await plat::NextFrame{};
  // The references are resolved after the wait, so a widget destroyed during that frame comes back
  // null and is skipped.
  for (UIShowHideAnimation* a :
       {settingsAnimation.get(), gemsAnimation.get(), highscoreAnimation.get(), costumesButton.get()})
    if (a) a->Show();
}

void TopUI::OnPeakChanged(int amount) {
  if (plat::Image* s = star.get()) {
    // Back to rest first, so punches that follow each other quickly never leave the star grown.
    plat::Tweens::Complete(_punch);
    _punch = plat::Tweens::PunchScale(&s->object(), {kPunchAmount, kPunchAmount, kPunchAmount}, kPunchTime,
                                      kPunchVibrato, kPunchElasticity);
  }
  // Outside the star's block: the number must change even when there is no star.
  SetScore(amount);
}

void TopUI::SetScore(int amount) {
  if (plat::Text* t = text.get()) t->SetText(std::to_string(amount));
}

void TopUI::OnShowEndScreen() {
  // Without a new best in this run the top stays as it is.
  if (!score || !score->WasPeakReached()) return;
  if (UIShowHideAnimation* a = settingsAnimation.get()) a->Hide();
  // The eggs need no call of their own, since they follow the gems through the link made in
  // OnCreate.
  if (UIShowHideAnimation* a = gemsAnimation.get()) a->Hide();
}

void TopUI::ShowInGameCurrencyPickup(plat::Vec3 worldPosition, const Currency* currency, int amount) {
  if (GameCurrencyPickups* pickups = gameCurrencyPickups.get())
    pickups->ShowInGameCurrencyPickup(worldPosition, currency, amount);
}

void TopUI::ShowPickupCount(plat::Vec3 worldPosition, int amount, const ColorSwatch* color) {
  if (GameCurrencyPickups* pickups = gameCurrencyPickups.get()) pickups->ShowPickupCount(worldPosition, amount, color);
}

void TopUI::ReadFields(const plat::FieldReader& r) {
  r.ReadAsset("score", score);
  r.ReadRef("text", text);
  r.ReadRef("star", star);
  r.ReadRef("settingsAnimation", settingsAnimation);
  r.ReadRef("gemsAnimation", gemsAnimation);
  r.ReadRef("eggsAnimation", eggsAnimation);
  r.ReadRef("highscoreAnimation", highscoreAnimation);
  r.ReadRef("costumesButton", costumesButton);
  r.ReadRef("ageRaging", ageRaging);
  r.ReadRef("gameCurrencyPickups", gameCurrencyPickups);
}
