// What the player sees of counted objects: currency labels (counting up, counting from zero,
// hiding at zero), icons and colours from the graphics manager, the gains tracker, the overlay of
// a refused spend, and the top bar with gems, eggs and the best score.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EconomyTestUtil.hpp"
#include "content/Catalogue.hpp"
#include "content/UiContent.hpp"
#include "economy/CountedObjectGraphics.hpp"
#include "economy/CountedObjectGraphicsManager.hpp"
#include "economy/CountedObjectIconColor.hpp"
#include "economy/Currency.hpp"
#include "economy/CurrencyTracker.hpp"
#include "economy/CurrencyUIUpdater.hpp"
#include "economy/PeakStat.hpp"
#include "economy/PeakStatUIUpdater.hpp"
#include "economy/PurchaseInfo.hpp"
#include "frame/StringUtils.hpp"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

using namespace plat;
using economytest::EconomyFixture;
using Quillfen::Utils::StringUtils;

namespace {

// Runs labels on the base fixture's engine with the UI installed and one canvas as their parent.
// The group separator is fixed to a comma, so 1234 must read "1,234" whatever the machine's own
// setting is.
class LabelsTest : public EconomyFixture {
 protected:
  LabelsTest() {
    StringUtils::OverrideGroupSeparator(",");
    Ui::Install(*engine);
    canvas = CreateObject("Canvas");
    RectTransform::Ensure(*canvas);
    canvas->AddComponent<Canvas>();
  }
  // The override is set through a static call and would outlive this fixture, so it is lifted here
  // before other tests format numbers.
  ~LabelsTest() override { StringUtils::OverrideGroupSeparator(std::nullopt); }

  // Plain pointers into the scene: they hold only until the label object is destroyed.
  struct Label {
    CurrencyUIUpdater* updater;
    Text* text;
    Image* image;
  };
  // A label object with a text and an image; `setup` fills the settings before its start step.
  template <class F>
  Label AddLabel(CountedObject& c, F setup) {
    ObjectRef o = CreateObject("Label", canvas.get());
    RectTransform::Ensure(*o);
    ObjectRef textObject = CreateObject("Text", o.get());
    RectTransform::Ensure(*textObject);
    Text& text = textObject->AddComponent<Text>();
    ObjectRef imageObject = CreateObject("Icon", o.get());
    RectTransform::Ensure(*imageObject);
    Image& image = imageObject->AddComponent<Image>();
    // The updater goes on last, when its text and image already exist. Only the text is wired
    // here; the image is handed to `setup`, so a label drives its image only when the test assigns
    // imageComponent.
    CurrencyUIUpdater& u = o->AddComponent<CurrencyUIUpdater>();
    u.currency = &c;
    u.textComponent = Ref<Text>(&text);
    setup(u, image);
    return {&u, &text, &image};
  }
  // A graphics manager of the scene with exactly these entries.
  CountedObjectGraphicsManager& Graphics(std::vector<CountedObjectGraphics*> entries) {
    // The list holds plain pointers, so the caller must keep the graphics alive for as long as
    // labels may look them up.
    CountedObjectGraphicsManager& m = CreateObject("Graphics")->AddComponent<CountedObjectGraphicsManager>();
    m._countedObjectGraphics = std::move(entries);
    return m;
  }
  // Fills the 40 size only, which is why asking the result for icon80 gives null.
  std::unique_ptr<CountedObjectGraphics> GraphicsFor(CountedObject& c, Color color) {
    auto g = std::make_unique<CountedObjectGraphics>();
    g->countedObject = &c;
    g->icon40 = Sprites::White();
    g->iconColor = color;
    return g;
  }

  ObjectRef canvas;
};

// The edge case of the label: counting from zero it first shows 0, then counts a gain of 12 up to
// 12; spending below where it started restarts the count.
TEST_F(LabelsTest, ALabelCountingFromZeroShowsWhatWasGained) {
  // Stored before the label exists, so the count starts from 30. The label shows the amount less
  // that start: 30 - 30 = 0 at first, then 42 - 30 = 12 after the gain.
  PlayerPrefs::SetInt("co_gems", 30);
  Currency* gems = Keep<Currency>("gems");
  Label label = AddLabel(*gems, [](CurrencyUIUpdater& u, Image&) {
    u.countFromZero = true;
    // The number takes the place of [COINS]; the text around it stays as written.
    u.text = "+[COINS] gems";
  });
  RunFrames(1);
  EXPECT_EQ(label.text->text(), "+0 gems");
  gems->Add(12);
  // After 1.2 s the count must be under way but not finished, and after 2.5 s in total it must be
  // done. The halfway value itself is left open, so the test doesn't depend on the exact easing
  // curve.
  RunSeconds(1.2);
  const std::string half = label.text->text();
  EXPECT_NE(half, "+0 gems");
  EXPECT_NE(half, "+12 gems");
  RunSeconds(1.3);
  EXPECT_EQ(label.text->text(), "+12 gems");

  gems->Remove(20);  // 22 left, below the 30 it started from
  // No frame runs after the spend, so the restart has to happen within Remove itself. The start
  // drops from 30 to the 22 that are left, and 22 - 22 shows 0 again.
  EXPECT_EQ(label.text->text(), "+0 gems");
  EXPECT_EQ(label.updater->StartCurrencyAmount(), 22);
}

TEST_F(LabelsTest, APlainLabelShowsTheGroupedAmountAndCanHideAtZero) {
  Currency* gems = Keep<Currency>("gems");
  gems->SetAmount(1234);
  Label plain = AddLabel(*gems, [](CurrencyUIUpdater& u, Image&) { u.easeText = false; });
  Currency* eggs = Keep<Currency>("eggs");
  Label hidden = AddLabel(*eggs, [](CurrencyUIUpdater& u, Image& image) {
    // Hiding acts on the components the updater knows, so the image must be assigned too if it is
    // to vanish together with the text.
    u._hideIfZero = true;
    u.imageComponent = Ref<Image>(&image);
  });
  RunFrames(1);
  EXPECT_EQ(plain.text->text(), "1,234");
  gems->Add(10000);
  EXPECT_EQ(plain.text->text(), "11,234") << "without easing the label follows the amount at once";
  EXPECT_FALSE(hidden.text->enabled());
  EXPECT_FALSE(hidden.image->enabled());
  // The first egg brings both components back with no frame in between: a hidden label keeps
  // listening while its text and image are disabled.
  eggs->Add(1);
  EXPECT_TRUE(hidden.text->enabled());
  EXPECT_TRUE(hidden.image->enabled());
  EXPECT_EQ(hidden.text->text(), "1");

  // A destroyed label stops listening.
  Destroy(&plain.updater->object());
  // The frame lets the destruction take effect before the listeners are counted. The sum covers
  // both events, so a listener left behind on either one fails the check.
  RunFrames(1);
  EXPECT_EQ(gems->OnEaseChange.ListenerCount() + gems->OnChange.ListenerCount(), 0u);
}

TEST_F(LabelsTest, IconsAndColoursComeFromTheGraphicsFoundById) {
  Currency* gems = Keep<Currency>("gems");
  Currency* eggs = Keep<Currency>("eggs");
  auto gemGraphics = GraphicsFor(*gems, {0.2f, 0.8f, 0.9f, 1});
  CountedObjectGraphicsManager& manager = Graphics({gemGraphics.get()});

  // A second object with the same id, standing for a currency that is not the very instance the
  // graphics point to.
  Currency* sameId = Keep<Currency>("gems");
  EXPECT_EQ(manager.GetGraphicsFor(sameId), gemGraphics.get()) << "found by id, not by object";
  EXPECT_TRUE(manager.DoesExist(gems));
  EXPECT_FALSE(manager.DoesExist(eggs));
  EXPECT_EQ(gemGraphics->GetSizedIcon(IconSizes::icon40), Sprites::White());
  EXPECT_EQ(gemGraphics->GetSizedIcon(IconSizes::icon80), nullptr);
  // A bare number cast to the enum gets null as well, so whoever asks for an icon has to allow for
  // null.
  EXPECT_EQ(gemGraphics->GetSizedIcon(static_cast<IconSizes>(3)), nullptr);

  Label withIcon = AddLabel(*gems, [](CurrencyUIUpdater& u, Image& image) { u.imageComponent = Ref<Image>(&image); });
  ObjectRef tinted = CreateObject("Tinted", canvas.get());
  RectTransform::Ensure(*tinted);
  Image& tint = tinted->AddComponent<Image>();
  // The object is inactive while the component is added, so countedObject is already set when
  // SetActive(true) brings it to life.
  tinted->SetActive(false);
  tinted->AddComponent<CountedObjectIconColor>().countedObject = gems;
  tinted->SetActive(true);

  // Eggs have no graphics: their labels show the number without an image, reported once.
  LogCapture log;
  // Capturing began after the DoesExist calls above, so the one warning expected below comes from
  // these labels: two labels without graphics, one report for the currency.
  Label first = AddLabel(*eggs, [](CurrencyUIUpdater& u, Image& image) { u.imageComponent = Ref<Image>(&image); });
  Label second = AddLabel(*eggs, [](CurrencyUIUpdater& u, Image& image) { u.imageComponent = Ref<Image>(&image); });
  RunFrames(1);
  EXPECT_EQ(withIcon.image->sprite(), Sprites::White());
  EXPECT_EQ(withIcon.image->color(), gemGraphics->iconColor);
  EXPECT_EQ(tint.color(), gemGraphics->iconColor);
  EXPECT_EQ(first.image->sprite(), nullptr);
  EXPECT_EQ(second.image->sprite(), nullptr);
  EXPECT_EQ(first.text->text(), "0");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

// A purchase whose affordability the test switches by hand. It has no price at all, so the
// tracker's priority has to come from CanAfford and not from a price.
class FixedPurchase : public PurchaseInfo {
 public:
  bool affordable = false;
  bool SpendCurrency() override { return affordable; }
  bool CanAfford() override { return affordable; }
  Price* GetPrice() override { return nullptr; }
};

TEST_F(LabelsTest, TheTrackerReportsTheCurrenciesThatGrewSinceItsStart) {
  Currency* gems = Keep<Currency>("gems");
  Currency* eggs = Keep<Currency>("eggs");
  Currency* coins = Keep<Currency>("coins");
  gems->SetAmount(10);
  eggs->SetAmount(3);
  FixedPurchase purchase;
  CurrencyTracker& tracker = CreateObject("Tracker")->AddComponent<CurrencyTracker>();
  // Each entry names the currency, its optional purchase, the gain so far and the base priority.
  // The frame that follows records the starting amounts, so the amounts set above don't count as
  // gains.
  tracker.currencyTypesToTrack = {{gems, nullptr, 0, 5}, {eggs, &purchase, 0, 5}, {coins, nullptr, 0, 0}};
  RunFrames(1);
  gems->Add(4);
  eggs->Add(2);
  // Coins stay at 0, so their gain is 0 and they are left out. Gems went from 10 to 14 and eggs
  // from 3 to 5, which gives the gains of 4 and 2.
  coins->SetAmount(0);
  const std::vector<TrackedCurrency> gained = tracker.GetCurrenciesThatGained();
  ASSERT_EQ(gained.size(), 2u);
  EXPECT_EQ(gained[0].currency, gems);
  EXPECT_EQ(gained[0].amountGained, 4);
  EXPECT_EQ(gained[1].currency, eggs);
  EXPECT_EQ(gained[1].amountGained, 2);
  EXPECT_EQ(gained[0].GetPriority(), 5) << "no purchase";
  EXPECT_EQ(gained[1].GetPriority(), 6) << "a purchase it cannot afford";
  // The priority is worked out on each call: base 5, one more for having a purchase, another when
  // it is affordable. The entry returned earlier therefore moves from 6 to 7, and the purchase
  // must outlive the entries that point to it.
  purchase.affordable = true;
  EXPECT_EQ(gained[1].GetPriority(), 7) << "a purchase it can afford";
}

// A refused spend opens the currency's overlay through the overlay manager, which copies the
// template; every missing piece is a log line, never a crash.
TEST_F(LabelsTest, ARefusedSpendOpensTheCurrencysOverlay) {
  engine->RegisterTemplate("NotEnoughGems", [](Object&) {});
  std::vector<std::string> opened;
  struct Case {
    const char* name;
    const char* overlay;
    bool opener;
    const char* line;  // expected log line (substring), or null when the overlay opens
  };
  // Each of the first three rows lacks just one piece, so its log line can be tied to that piece;
  // the last row has them all.
  const Case cases[] = {
      {"no overlay authored", "", true, "MISSING OVERLAY FOR CANT AFFORD!"},
      {"an unknown template", "NoSuchOverlay", true, "\"NoSuchOverlay\" for a refused spend of co_gems"},
      {"no overlay manager yet", "NotEnoughGems", false, "No overlay manager is running"},
      {"the overlay opens", "NotEnoughGems", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    opened.clear();
    // The opener is static and shared by all currencies. It captures `opened` by reference, so it
    // has to be cleared at the end of the test, before that vector goes away.
    Currency::SetOverlayOpener(c.opener
                                   ? Currency::OverlayOpener([&](const TemplateRef& t) { opened.push_back(t.name()); })
                                   : Currency::OverlayOpener());
    Currency* gems = Keep<Currency>("gems");
    gems->overlayIfCantAfford = c.overlay;
    // Loading is what makes the currency listen for its own refusals, so without this call the
    // spend below would be refused without opening or logging anything. The capture starts
    // afterwards, so it holds only what the refusal logs.
    gems->OnLoaded();
    LogCapture log;
    EXPECT_FALSE(gems->Remove(1));
    if (c.line) {
      EXPECT_TRUE(log.ContainsSubstring(c.line));
      EXPECT_TRUE(opened.empty());
    } else {
      EXPECT_EQ(opened, std::vector<std::string>{"NotEnoughGems"});
      EXPECT_TRUE(log.lines().empty());
    }
    gems->OnUnloaded();
    // Empties what the successful row recorded. That row is the one that gives the next check its
    // weight, since in the others nothing would open anyway.
    opened.clear();
    gems->Remove(1);
    EXPECT_TRUE(opened.empty()) << "an unloaded currency no longer listens";
  }
  Currency::SetOverlayOpener(nullptr);
}

// The top bar over the shipped assets: the stored gems and best score, both counting up.
TEST_F(LabelsTest, TheTopBarShowsGemsAndTheBestScoreCountingUp) {
  Assets::Clear();
  content::RegisterCatalogue(plat::Engine::Current());
  LogCapture log;
  // Both values are stored before the bar is built, because the amounts are read from the store on
  // first use.
  PlayerPrefs::SetInt("co_gems", 40);
  PlayerPrefs::SetInt("p_s_score", 120);
  Object& bar = content::AddTopBar(*canvas);
  RunFrames(2);
  auto textAt = [&](const char* group) -> Text& {
    Object* strip = bar.FindChild("Strip");
    return *strip->FindChild(group)->FindChild("Amount")->GetComponent<Text>();
  };
  EXPECT_EQ(textAt("Gems").text(), "40");
  EXPECT_EQ(textAt("Eggs").text(), "0");
  EXPECT_EQ(textAt("BestScore").text(), "120");
  EXPECT_EQ(bar.GetComponent<Canvas>()->cameraName(), "CameraUI");

  Image* gemIcon = bar.FindChild("Strip")->FindChild("Gems")->FindChild("Icon")->GetComponent<Image>();
  ASSERT_NE(gemIcon, nullptr);
  EXPECT_NE(gemIcon->sprite(), nullptr);
  const auto* gemGraphics = Assets::Load<CountedObjectGraphics>(content::kGemsGraphicsAsset);
  ASSERT_NE(gemGraphics, nullptr);
  EXPECT_EQ(gemIcon->color(), gemGraphics->iconColor);

  Currency* gems = Assets::Load<Currency>(content::kGemsAsset);
  // Loading the asset again gives the object the bar already shows, so this gain reaches the
  // label: 340 must appear after 1.05 s, but neither 40 nor 340 at 0.5 s.
  gems->Add(300);
  RunSeconds(0.5);
  EXPECT_NE(textAt("Gems").text(), "40");
  EXPECT_NE(textAt("Gems").text(), "340");
  RunSeconds(0.55);
  EXPECT_EQ(textAt("Gems").text(), "340");

  PeakStat* score = Assets::Load<PeakStat>(content::kScoreAsset);
  score->StartNewSession();
  score->Reset();
  // Climbs one point at a time past the stored best of 120. No frame runs during the loop, yet the
  // label already reads 125.
  for (int points = 1; points <= 125; ++points) score->SetAmount(points);
  EXPECT_EQ(textAt("BestScore").text(), "125") << "single points show at once";
  score->Add(10);
  EXPECT_EQ(textAt("BestScore").text(), "125") << "the best follows the score's count-up";
  RunSeconds(1);
  // Values between 125 and 135 carry no group separator, so stoi reads the whole number.
  const int midway = std::stoi(textAt("BestScore").text());
  EXPECT_GT(midway, 125);
  EXPECT_LT(midway, 135);
  RunSeconds(1.1);
  EXPECT_EQ(textAt("BestScore").text(), "135");
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  // The bar goes first, with a frame to complete it, so its labels have stopped listening before
  // the assets they listen to are cleared.
  Destroy(&bar);
  RunFrames(1);
  Assets::Clear();
}

}  // namespace
