// A gem spend the player cannot pay, in the real game scene: the end screen's egg exchange with too few
// gems opens the "not enough gems" overlay, one per refused click, takes nothing, and its Close closes it;
// the button looks greyed while the gems owned cannot pay it, and follows them as they change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSceneFixture.hpp"
#include "economy/Currency.hpp"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/AudioGroupState.hpp"
#include "presentation/SoundManager.hpp"
#include "ui/ButtonBase.hpp"
#include "ui/ColorSwatch.hpp"
#include "ui/OverlayManager.hpp"

using namespace run_test;

namespace {

class RefusedSpendTest : public GameSceneFixture {
 protected:
  // The names of the overlays on screen, bottom first.
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (Overlay* o : OverlayManager::script()->VisibleOverlays()) out.push_back(o->object().name());
    return out;
  }
  static Currency* Gems() { return plat::Assets::Load<Currency>(content::kGemsAsset); }
  static Currency* Eggs() { return plat::Assets::Load<Currency>(content::kEggsAsset); }
  static const AudioGroupState* Mood() { return SoundManager::script()->GetCurrentGroupSet(); }
  const plat::Text* TextAt(const char* node) const {
    plat::Object* root = Named("CannotAffordGemsOverlay(Clone)");
    plat::Object* panel = root ? root->FindChild("Panel") : nullptr;
    plat::Object* o = panel ? panel->FindChild(node) : nullptr;
    return o ? o->GetComponent<plat::Text>() : nullptr;
  }
};

TEST_F(RefusedSpendTest, TheEggExchangeWithTooFewGemsOpensTheOverlayWhoseCloseClosesIt) {
  plat::PlayerPrefs::SetInt("co_gems", 12);  // enough for the exchange tip, too few for an egg (50)
  LoadGame();
  DieOnTheWall();
  Seconds(0.5);
  Click("ButtonCloseContinue");
  Seconds(0.6);
  ASSERT_NE(Named("ButtonEggExchange"), nullptr) << "the end screen's tip offers the exchange";
  const std::vector<std::string> none;
  ASSERT_EQ(Shown(), none);
  const AudioGroupState* muffled = plat::Assets::Load<AudioGroupState>("audio/OverlayMuffled");
  const AudioGroupState* before = Mood();
  ASSERT_NE(before, muffled);

  Click("ButtonEggExchange");
  const std::vector<std::string> one{"CannotAffordGemsOverlay(Clone)"};
  EXPECT_EQ(Shown(), one);
  EXPECT_EQ(Gems()->Amount(), 12) << "nothing is taken";
  EXPECT_EQ(Eggs()->Amount(), 0);
  Seconds(0.5);
  ASSERT_NE(TextAt("Title"), nullptr);
  EXPECT_EQ(TextAt("Title")->text(), "Not enough gems");
  EXPECT_NE(TextAt("Message")->text(), "") << "the line under it is in the language's table";
  const plat::Object* icon = Named("CannotAffordGemsOverlay(Clone)")->FindChild("Panel")->FindChild("GemIcon");
  const plat::Image* image = icon->GetComponent<plat::Image>();
  ASSERT_NE(image->sprite(), nullptr);
  EXPECT_EQ(image->sprite()->name(), "gem") << "the gems' own icon";
  EXPECT_EQ(Mood(), muffled) << "the music is muffled while it is up";

  // Pressed again while it is up: still one.
  Click("ButtonEggExchange");
  EXPECT_EQ(Shown(), one);

  Click("ButtonCloseCannotAfford");
  Seconds(0.5);
  EXPECT_EQ(Shown(), none);
  EXPECT_EQ(Named("CannotAffordGemsOverlay(Clone)"), nullptr) << "the closed copy is gone";
  EXPECT_EQ(Mood(), before);
  EXPECT_EQ(Gems()->Amount(), 12);

  // Each refused click opens it anew.
  Click("ButtonEggExchange");
  EXPECT_EQ(Shown(), one);
  EXPECT_EQ(Gems()->Amount(), 12);
  EXPECT_EQ(Eggs()->Amount(), 0);
}

TEST_F(RefusedSpendTest, TheEggExchangeLooksGreyedWhileTheGemsCannotPayIt) {
  plat::PlayerPrefs::SetInt("co_gems", 12);
  LoadGame();
  DieOnTheWall();
  Seconds(0.5);
  Click("ButtonCloseContinue");
  Seconds(0.6);
  plat::Object* button = Named("ButtonEggExchange");
  ASSERT_NE(button, nullptr);
  const plat::Image* background = button->GetComponent<plat::Image>();
  const plat::Text* cost = button->FindChild("Cost")->GetComponent<plat::Text>();
  const plat::Color grey = plat::Assets::Load<ColorSwatch>("ui/swatch/SwatchDisabled")->color;
  const plat::Color green = plat::Assets::Load<ColorSwatch>("economy/look/PurchaseGreen")->color;
  const plat::Color white{1, 1, 1, 1};

  const struct {
    const char* step;
    int gems;  // the amount owned is set to this; -1: the button is clicked instead
    bool looksEnabled;
  } steps[] = {
      {"too few gems from the start", 12, false}, {"gems collected up to the price", 50, true},
      {"some spent elsewhere", 49, false},        {"more than enough", 60, true},
      {"the egg bought with them", -1, false},  // 10 left
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    if (s.gems >= 0)
      Gems()->SetAmount(s.gems);
    else
      Click("ButtonEggExchange");
    const ButtonBase* purchase = button->GetComponent<ButtonBase>();
    EXPECT_EQ(purchase->IsVisuallyEnabled(), s.looksEnabled);
    EXPECT_EQ(background->color(), s.looksEnabled ? green : grey);
    EXPECT_EQ(cost->color().WithAlpha(1) == white, s.looksEnabled);
  }
  EXPECT_EQ(Eggs()->Amount(), 1) << "a greyed button still buys once it can be paid";
  EXPECT_EQ(Gems()->Amount(), 10);
}

}  // namespace
