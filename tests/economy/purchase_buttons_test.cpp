// Buying through the interface: purchase buttons (refusals, one delivery per own purchase, moving
// to a new purchase info), the price displays, and the egg exchange button the game ships.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PurchaseTestUtil.hpp"
#include "content/EconomyContent.hpp"
#include "economy/ButtonCurrencyExchangePurchase.hpp"
#include "economy/CountedObjectGraphics.hpp"
#include "economy/CountedObjectGraphicsManager.hpp"
#include "economy/PriceUI.hpp"
#include "economy/PurchaseButton.hpp"
#include "economy/PurchaseInfoButtonGraphic.hpp"
#include "economy/PurchaseInfoPrice.hpp"
#include "frame/StringUtils.hpp"
#include "platform/core/Log.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

using namespace plat;
using economytest::Counter;
using economytest::PurchaseFixture;
using Quillfen::Utils::StringUtils;

namespace {

// A purchase button that counts what it was asked to deliver.
class CountingButton : public PurchaseButton {
 public:
  // Handed out by GetInitialPurchaseInfo, which the button asks at its start, so it has to be set
  // before the first frame runs.
  PurchaseInfo* initial = nullptr;
  int delivered = 0;
  void PurchaseBought() override { ++delivered; }
  PurchaseInfo* GetInitialPurchaseInfo() override { return initial; }
};

// Gives each test a canvas of its own to hang buttons, texts and images on, on top of the
// currencies and purchase infos that PurchaseFixture makes and keeps.
class PurchaseButtonsTest : public PurchaseFixture {
 protected:
  PurchaseButtonsTest() {
    // Fixes the separator so that expected texts such as "1,000" and "1,234" hold whatever
    // separator would apply otherwise.
    StringUtils::OverrideGroupSeparator(",");
    Ui::Install(*engine);
    canvas = CreateObject("Canvas");
    RectTransform::Ensure(*canvas);
    canvas->AddComponent<Canvas>();
  }
  // The override is static state, so it is lifted here; otherwise it would carry over into later
  // tests of the same process.
  ~PurchaseButtonsTest() override { StringUtils::OverrideGroupSeparator(std::nullopt); }

  // A started button taking `info` at its start.
  CountingButton& Button(PurchaseInfo* info, const char* name = "Button") {
    ObjectRef o = CreateObject(name, canvas.get());
    RectTransform::Ensure(*o);
    CountingButton& b = o->AddComponent<CountingButton>();
    // Must sit between AddComponent and RunFrames: the frame starts the button, and the start
    // reads this field.
    b.initial = info;
    RunFrames(1);
    return b;
  }
  // Runs no frame, unlike Button, so a caller can still wire the text into a display before that
  // display starts.
  Text& AddText(const char* name) {
    ObjectRef o = CreateObject(name, canvas.get());
    RectTransform::Ensure(*o);
    return o->AddComponent<Text>();
  }

  ObjectRef canvas;
};

TEST_F(PurchaseButtonsTest, AButtonDeliversOncePerPurchaseItMade) {
  Currency* gems = Gems(100);
  // The price starts at 10 and rises by 5 with each purchase, so the three clicks cost 10, 15 and
  // 20 and leave 55 of the 100 gems.
  auto revive = Own(Stepping(gems, 10, 5));
  revive->ResetPrice();
  CountingButton& button = Button(revive);
  EXPECT_EQ(button.GetPurchaseInfo(), revive) << "taken at its start";
  for (int purchase = 1; purchase <= 3; ++purchase) {
    button.Click();
    EXPECT_EQ(button.delivered, purchase);
  }
  EXPECT_EQ(gems->Amount(), 100 - 10 - 15 - 20);
  // Guards against a button that subscribes again on each click: with three subscriptions, one
  // purchase could be delivered more than once.
  EXPECT_EQ(revive->OnBuy.ListenerCount(), 1u) << "subscribed once, however many clicks";
}

TEST_F(PurchaseButtonsTest, AButtonThePlayerCannotPayRefusesTheClick) {
  Currency* gems = Gems(49);
  Currency* eggs = Keep<Currency>("eggs");
  // One exchange takes 50 gems and gives 2 eggs; the player starts one gem short.
  auto exchange = Own(Exchange(gems, 50, eggs, 2));
  ObjectRef o = CreateObject("Exchange", canvas.get());
  RectTransform::Ensure(*o);
  auto& button = o->AddComponent<ButtonCurrencyExchangePurchase>();
  button.currencyExchangePurchase = exchange;
  Counter denied, allowed;
  denied.Listen(button.OnClickDenied);
  allowed.Listen(button.OnClickAllowed);
  // The currency's refusal path (its "cannot afford" overlay) hears each click the price refused.
  int refusals = 0;
  // Owns the subscription below. It is declared after `refusals`, so it is destroyed first and the
  // callback does not outlive the counter it captures by reference.
  LifetimeToken token;
  gems->OnCannotAfford.Subscribe(Owner(token), ListenerKey("refused"), [&](CountedObject&) { ++refusals; });
  RunFrames(1);
  // Drops what was recorded while the objects were set up, so the emptiness check further down
  // covers the refused click alone.
  ops().clear();
  button.Click();
  EXPECT_EQ(denied.count, 1);
  EXPECT_EQ(allowed.count, 0);
  EXPECT_EQ(refusals, 1);
  EXPECT_EQ(gems->Amount(), 49);
  EXPECT_EQ(eggs->Amount(), 0);
  EXPECT_TRUE(ops().empty());
  button.Click();
  EXPECT_EQ(refusals, 2) << "once per click";

  // A button that is off refuses for itself: the price says nothing.
  button.Disable();
  // The third denied click, but the currency is not asked: `denied` goes to 3 while `refusals`
  // stays at 2.
  button.Click();
  EXPECT_EQ(denied.count, 3);
  EXPECT_EQ(refusals, 2);
  button.Enable();

  // 49 + 51 = 100 gems, exactly two purchases. The second click pays with an amount equal to the
  // price, which must still be allowed, and leaves 0.
  gems->Add(51);
  button.Click();
  button.Click();
  EXPECT_EQ(allowed.count, 2);
  EXPECT_EQ(eggs->Amount(), 4) << "two eggs per purchase";
  EXPECT_EQ(gems->Amount(), 0);
  EXPECT_EQ(refusals, 2) << "paid purchases are no refusals";
  // With 0 gems and the button on again, the refusal goes through the price once more, so both
  // counters rise by one.
  button.Click();
  EXPECT_EQ(denied.count, 4);
  EXPECT_EQ(refusals, 3);

  // A button with nothing to buy refuses too.
  CountingButton& empty = Button(nullptr, "Empty");
  Counter emptyDenied;
  emptyDenied.Listen(empty.OnClickDenied);
  empty.Click();
  EXPECT_EQ(emptyDenied.count, 1);
}

// Every button that once clicked a shared info hears all its purchases; each delivers only its own.
TEST_F(PurchaseButtonsTest, AButtonDeliversOnlyForThePurchaseItStarted) {
  Currency* gems = Gems(1000);
  // The price stays at 10 for every purchase, so the gems spent simply count the purchases.
  auto shared = Own(Repeat(gems, 10));
  CountingButton& a = Button(shared, "A");
  CountingButton& b = Button(shared, "B");
  a.Click();
  // By now A has clicked the shared info too, so it hears B's two purchases and must let them pass
  // without delivering.
  b.Click();
  b.Click();
  // Both buttons are listening here, yet neither started this purchase, so neither count may move.
  // The gems are still paid: four purchases at 10 leave 960.
  shared->Buy();  // bought elsewhere, with no button
  EXPECT_EQ(a.delivered, 1);
  EXPECT_EQ(b.delivered, 2);
  EXPECT_EQ(gems->Amount(), 1000 - 4 * 10);
}

TEST_F(PurchaseButtonsTest, ChangingThePurchaseInfoMovesTheButtonsListening) {
  Currency* gems = Gems(1000);
  auto first = Own(Repeat(gems, 10));
  auto second = Own(Repeat(gems, 20));
  CountingButton& button = Button(first);
  std::vector<PurchaseInfo*> announced;
  // Declared after `announced`, so the subscription's owner is destroyed before the vector that
  // the callback writes to.
  LifetimeToken token;
  button.OnPurchaseInfoChanged.Subscribe(Owner(token), ListenerKey("seen"),
                                         [&](PurchaseInfo* info) { announced.push_back(info); });
  button.Click();
  ASSERT_EQ(first->OnBuy.ListenerCount(), 1u);

  // Moves the subscription at once: `second` has its listener before any click on it, and the
  // change is announced exactly once, with the new info.
  button.SetPurchaseInfo(second);
  EXPECT_EQ(announced, std::vector<PurchaseInfo*>{second});
  EXPECT_EQ(first->OnBuy.ListenerCount(), 0u) << "the old info no longer calls the button";
  EXPECT_EQ(second->OnBuy.ListenerCount(), 1u);
  button.Click();
  // The count runs on across infos: one delivery for `first` at 10 gems and one for `second` at
  // 20, leaving 970.
  EXPECT_EQ(button.delivered, 2);
  EXPECT_EQ(gems->Amount(), 1000 - 10 - 20);

  Destroy(&button.object());
  // The listener count is read after a frame, once the destruction has gone through.
  RunFrames(1);
  EXPECT_EQ(second->OnBuy.ListenerCount(), 0u);
  // The fixture keeps the info, so it outlives the button and can still be bought; a subscription
  // left behind would call into a destroyed component.
  EXPECT_TRUE(second->Buy()) << "a purchase after the button is gone reaches nobody";
}

TEST_F(PurchaseButtonsTest, TheButtonGraphicShowsTheCostOfEachNewInfo) {
  Currency* gems = Gems(1000);
  auto cheap = Own(Repeat(gems, 50));
  auto dear = Own(Stepping(gems, 1200, 300));
  // Step 1 is one rise above the base price: 1200 + 1 * 300 = 1500, an amount long enough to show
  // whether digits are grouped.
  dear->_price.SetStep(1);
  ObjectRef o = CreateObject("Button", canvas.get());
  RectTransform::Ensure(*o);
  CountingButton& button = o->AddComponent<CountingButton>();
  button.initial = cheap;
  Text& cost = AddText("Cost");
  PurchaseInfoButtonGraphic& graphic = o->AddComponent<PurchaseInfoButtonGraphic>();
  // Set before the first frame, so that the graphic has its text when the button takes `cheap` and
  // the cost is first shown.
  graphic.costText = Ref<Text>(&cost);
  RunFrames(1);
  EXPECT_EQ(cost.text(), "50");
  button.SetPurchaseInfo(dear);
  EXPECT_EQ(cost.text(), "1500") << "plain digits, no grouping";
  // Having no info is a valid state: the old cost is cleared, so the button does not go on showing
  // 1500 for nothing.
  button.SetPurchaseInfo(nullptr);
  EXPECT_EQ(cost.text(), "");
}

TEST_F(PurchaseButtonsTest, APurchasePriceShowsTheNewCostAfterEachPurchase) {
  Currency* gems = Gems(10000);
  auto revive = Own(Stepping(gems, 900, 100));
  revive->ResetPrice();
  Text& text = AddText("Price");
  ObjectRef o = CreateObject("PriceDisplay", canvas.get());
  // Kept inactive while the fields are filled in, so the component first wakes with its info and
  // text in place. Activating it then shows the price at once, with no frame in between.
  o->SetActive(false);
  PurchaseInfoPrice& display = o->AddComponent<PurchaseInfoPrice>();
  display._purchaseInfo = revive;
  display._text = Ref<Text>(&text);
  o->SetActive(true);
  EXPECT_EQ(text.text(), "900") << "shown when created";
  // This purchase costs 900 and moves the price on to 1000. The display must show the cost of the
  // next purchase, not the one just paid.
  revive->Buy();
  EXPECT_EQ(text.text(), "1,000");
  revive->Buy();
  EXPECT_EQ(text.text(), "1,100");
  Destroy(o.get());
  RunFrames(1);
  // The info lives longer than the display, so the display has to give up its subscription when it
  // is destroyed.
  EXPECT_EQ(revive->OnBuy.ListenerCount(), 0u);
}

TEST_F(PurchaseButtonsTest, APriceShowsItsAmountAndIconOrFreeWithoutOne) {
  Currency* gems = Gems(0);
  CountedObjectGraphics* graphics = Own(std::make_unique<CountedObjectGraphics>());
  graphics->countedObject = gems;
  graphics->icon40 = Sprites::White();
  graphics->iconColor = {0.2f, 0.8f, 0.9f, 1};
  // PriceUI gets its icon and colour from the graphics listed here, matched to the currency of its
  // price.
  CreateObject("Graphics")->AddComponent<CountedObjectGraphicsManager>()._countedObjectGraphics = {graphics};

  struct Case {
    const char* name;
    int amount;
    const char* templateString;
    bool hideText;
    const char* text;
    bool textShown, imageShown;
  };
  // An empty template shows the bare amount, and a filled one has every [[PRICE]] replaced. An
  // amount of 0 shows "Free" in place of the whole template and hides the image. Hiding the text
  // hides the image too, though the text is still written.
  const Case cases[] = {
      {"a plain price", 1234, "", false, "1,234", true, true},
      {"a template", 50, "Buy for [[PRICE]] ([[PRICE]])", false, "Buy for 50 (50)", true, true},
      {"a free price", 0, "Buy for [[PRICE]]", false, "Free", true, false},
      {"a hidden text", 50, "", true, "50", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Text& text = AddText("Text");
    ObjectRef iconObject = CreateObject("Icon", canvas.get());
    RectTransform::Ensure(*iconObject);
    Image& icon = iconObject->AddComponent<Image>();
    PriceUI& ui = CreateObject("Price", canvas.get())->AddComponent<PriceUI>();
    ui.price._currency = gems;
    ui.price._amount = c.amount;
    ui.text = Ref<Text>(&text);
    ui.image = Ref<Image>(&icon);
    ui.templateString = c.templateString;
    ui._hideText = c.hideText;
    // The price and the references are set after AddComponent; this frame starts the component,
    // which then draws from them.
    RunFrames(1);
    EXPECT_EQ(text.text(), c.text);
    EXPECT_EQ(text.enabled(), c.textShown);
    EXPECT_EQ(icon.enabled(), c.imageShown);
    // Sprite and colour are expected in all cases, even where the image is disabled, so the image
    // is right if it is shown later.
    EXPECT_EQ(icon.sprite(), Sprites::White());
    EXPECT_EQ(icon.color(), graphics->iconColor);
  }
}

TEST_F(PurchaseButtonsTest, APriceDisplayFollowsTheAmountOfThePriceItShows) {
  Currency* gems = Gems(0);
  Currency* eggs = Keep<Currency>("eggs");  // no graphics: the image is left alone, reported once
  auto skin = Own(Repeat(gems, 30));
  auto other = Own(Repeat(eggs, 7));
  Text& text = AddText("Text");
  ObjectRef iconObject = CreateObject("Icon", canvas.get());
  RectTransform::Ensure(*iconObject);
  Image& icon = iconObject->AddComponent<Image>();
  // The manager is there but lists no graphics, so the lookup fails for both currencies and each
  // failure is reported as a warning.
  CreateObject("Graphics")->AddComponent<CountedObjectGraphicsManager>();
  PriceUI& ui = CreateObject("Price", canvas.get())->AddComponent<PriceUI>();
  ui.text = Ref<Text>(&text);
  ui.image = Ref<Image>(&icon);
  // Opened before the first UpdatePrice, so the warning for gems is counted as well.
  LogCapture log;
  ui.UpdatePrice(*skin->GetPrice());
  RunFrames(1);
  EXPECT_EQ(text.text(), "30");
  EXPECT_EQ(icon.sprite(), nullptr);

  // SetAmount redraws through the price's own change event, so the text is checked without running
  // a frame.
  skin->GetPrice()->SetAmount(0);
  EXPECT_EQ(text.text(), "Free");
  EXPECT_FALSE(icon.enabled());
  EXPECT_TRUE(log.Contains("Price updated"));
  skin->GetPrice()->SetAmount(45);
  EXPECT_EQ(text.text(), "45");
  EXPECT_TRUE(icon.enabled());

  // Showing another price must also drop the listening to the old one; otherwise the change to 99
  // below would overwrite the 7.
  ui.UpdatePrice(*other->GetPrice());
  EXPECT_EQ(text.text(), "7");
  skin->GetPrice()->SetAmount(99);
  EXPECT_EQ(text.text(), "7") << "the old price no longer redraws it";
  other->GetPrice()->SetAmount(8);
  EXPECT_EQ(text.text(), "8");
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u) << "gems and eggs without graphics, once each";
}

// The shipped exchange button, as a tip of the end screen places it.
TEST_F(PurchaseButtonsTest, TheEggExchangeButtonBuysEggsForGems) {
  // These are the same objects the shipped button trades in, so their amounts are set here rather
  // than assumed.
  Currency* gems = Assets::Load<Currency>(content::kGemsAsset);
  Currency* eggs = Assets::Load<Currency>(content::kEggsAsset);
  ASSERT_NE(gems, nullptr);
  ASSERT_NE(eggs, nullptr);
  gems->SetAmount(49);
  eggs->SetAmount(0);
  Object* made = content::AddEggExchangeButton(*canvas);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "ButtonEggExchange");
  EXPECT_EQ(made->parent(), canvas.get()) << "inside a canvas it needs no canvas of its own";
  auto* button = made->GetComponent<ButtonCurrencyExchangePurchase>();
  ASSERT_NE(button, nullptr);
  RunFrames(1);
  EXPECT_EQ(made->FindChild("Cost")->GetComponent<Text>()->text(), "50");

  button->Click();
  EXPECT_EQ(gems->Amount(), 49);
  EXPECT_EQ(eggs->Amount(), 0);
  // 120 gems pay for two purchases at 50. The third click finds 20 left and is refused, so the
  // eggs stop at 2, one for each purchase.
  gems->SetAmount(120);
  button->Click();
  button->Click();
  button->Click();
  EXPECT_EQ(eggs->Amount(), 2);
  EXPECT_EQ(gems->Amount(), 20);

  // Outside any canvas it brings its own.
  ObjectRef loose = CreateObject("Tip");
  Object* own = content::AddEggExchangeButton(*loose);
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own->parent()->GetComponent<Canvas>(), nullptr);
  // The currencies are loaded assets, not objects made for this test, so their amounts are put
  // back to zero.
  gems->SetAmount(0);
  eggs->SetAmount(0);
}

}  // namespace
