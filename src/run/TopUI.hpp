#pragma once
// The top of the game screen: the best score with its star, and the displays and buttons along the
// top edge (settings, gems, the skin collection). It also hands currency pickups on to the flying
// icons that end at the gem and egg counters.
#include "frame/StaticInstance.hpp"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/scene/Routine.h"
#include "platform/tween/TweenHandle.h"

class ColorSwatch;
class Currency;
class GameCurrencyPickups;
class PeakStat;
class StateController;
class UIShowHideAnimation;
namespace plat {
class FieldReader;
class Image;
class Text;
}  // namespace plat

class TopUI : public StaticInstance<TopUI> {
 public:
  // The star's punch when the best score rises.
  static constexpr float kPunchAmount = 0.2f;
  static constexpr float kPunchTime = 0.2f;
  static constexpr int kPunchVibrato = 10;
  static constexpr float kPunchElasticity = 1.0f;

  PeakStat* score = nullptr;  // the score stat; its peak is the best score shown here
  plat::Ref<plat::Text> text;
  plat::Ref<plat::Image> star;
  plat::Ref<UIShowHideAnimation> settingsAnimation, gemsAnimation, highscoreAnimation, costumesButton, ageRaging;
  plat::Ref<UIShowHideAnimation> eggsAnimation;  // shows and hides with gemsAnimation
  plat::Ref<GameCurrencyPickups> gameCurrencyPickups;

  // score {"asset"}; text, star, settingsAnimation, gemsAnimation, eggsAnimation, highscoreAnimation,
  // costumesButton, ageRaging, gameCurrencyPickups {"ref"}.
  void ReadFields(const plat::FieldReader& r);

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  void OnPeakChanged(int amount);
  void SetScore(int amount);
  // The end screen came up: a new best takes the top's attention, so the settings and gems step aside.
  void OnShowEndScreen();
  // Passes a pickup on to the flying icons; nothing when there are none.
  void ShowInGameCurrencyPickup(plat::Vec3 worldPosition, const Currency* currency, int amount);
  // A pickup's "+n" over its place in the world, in `color`; nothing without the flying icons' layer.
  void ShowPickupCount(plat::Vec3 worldPosition, int amount, const ColorSwatch* color);

 private:
  plat::Task ShowHighscoreNextFrame();
  plat::Task ShowAllNextFrame();

  plat::Ref<StateController> _stateController;
  plat::TweenHandle _punch;
};
