// The title card of the game scene: shown through its controller at the start, hidden once when
// the snake makes its first move, with both recorded in the trace; its texts read against the backdrop.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Catalogue.hpp"
#include "content/ControlSchemesContent.hpp"
#include "content/UiContent.hpp"
#include "frame/Trace.hpp"
#include "platform/prefs/InMemoryPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "run/TitleCard.hpp"
#include "snake/ControlSchemes.hpp"
#include "snake/SnakeMover.hpp"
#include "snake/SnakeStats.hpp"
#include "ui/ColorSwatch.hpp"
#include "ui/UIAnimationController.hpp"

using namespace plat;

namespace {

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
float Luminance(Color c) {
  // Undoes the sRGB curve for one channel: dark values are divided by 12.92, the rest go through
  // the power. A channel of 0.5 becomes (0.555 / 1.055)^2.4, about 0.214.
  auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  // The weights add up to 1, so white gives 1 and black gives 0. Alpha plays no part, so a
  // half-transparent colour counts as if it were opaque.
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// The lighter colour goes on top whichever argument it is, so the order of the two doesn't matter.
// The added 0.05 keeps the divisor above zero and bounds the ratio: black on white gives 1.05 /
// 0.05 = 21, equal colours give 1.
float ContrastRatio(Color a, Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

TEST(TitleCardTest, ContrastRatioMatchesKnownPairs) {
  EXPECT_NEAR(ContrastRatio({1, 1, 1, 1}, {0, 0, 0, 1}), 21.0f, 1e-3f);
  EXPECT_NEAR(ContrastRatio({0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}), 1.0f, 1e-6f);
  // The grey 0x76 is 118 / 255, about 0.463, which has a luminance near 0.181; 1.05 / 0.231 gives
  // the 4.54.
  EXPECT_NEAR(ContrastRatio(Color::FromBytes(0x76, 0x76, 0x76), {1, 1, 1, 1}), 4.54f, 0.01f);
}

// The name and the hint sit beside the room on the game's backdrop: both keep at least 4.5 : 1.
TEST(TitleCardTest, TextsReadAgainstTheBackdrop) {
  Engine engine;
  Ui::Install(engine);
  content::RegisterCatalogue(plat::Engine::Current());
  PlayerPrefs::Install(std::make_unique<InMemoryPrefs>());
  const ColorSwatch* backdrop = Assets::Load<ColorSwatch>("swatches/RegularRoomBackground");
  ASSERT_NE(backdrop, nullptr);
  ObjectRef cameraUi = engine.CreateObject("CameraUI");
  cameraUi->AddComponent<Camera>();
  Object& card = content::AddTitleCard(*cameraUi);
  // No frame has run yet, so the colours compared are the ones the card was built with, before any
  // show animation can touch them.
  for (const char* name : {"Title", "Subtitle"}) {
    Object* text = card.FindChild(name);
    ASSERT_NE(text, nullptr) << name;
    const float ratio = ContrastRatio(text->GetComponent<Graphic>()->GetColor(), backdrop->color);
    EXPECT_GE(ratio, 4.5f) << name << " reads at " << ratio << " : 1";
  }
}

// The hint names the way to start with the scheme in use and follows every change of scheme.
TEST(TitleCardTest, TheHintSaysHowToStartWithTheActiveScheme) {
  Engine engine;
  Ui::Install(engine);
  content::RegisterCatalogue(plat::Engine::Current());
  PlayerPrefs::Install(std::make_unique<InMemoryPrefs>());
  ObjectRef controls = engine.CreateObject("Controls");
  content::AddControlSchemes(*controls);
  ObjectRef cameraUi = engine.CreateObject("CameraUI");
  cameraUi->AddComponent<Camera>();
  Object& card = content::AddTitleCard(*cameraUi);
  // One frame lets the card start before its hint is read. The loop below runs no further frames,
  // so the hint has to change within the scheme change itself.
  engine.Step();
  const Text* hint = card.FindChild("Subtitle")->GetComponent<Text>();
  ControlSchemes* schemes = ControlSchemes::script();
  ASSERT_NE(schemes, nullptr);
  std::vector<std::string> seen;
  // The text is read before each switch: the first entry belongs to the starting scheme and the
  // fourth to the same scheme again, after three switches have gone round the cycle.
  for (int i = 0; i < 4; ++i) {
    seen.push_back(hint->text());
    schemes->GoToNextScheme();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Press an arrow key to start", "Swipe to start", "Tap an arrow to start",
                                            "Press an arrow key to start"}));
}

TEST(TitleCardTest, ShowsAtTheStartAndHidesOnceWhenTheSnakeStartsMoving) {
  // The process id in the name keeps test processes that run at the same time from writing to one
  // file.
  const std::filesystem::path tracePath =
      std::filesystem::temp_directory_path() / ("doorsnake-ui-title-" + std::to_string(::getpid()) + ".jsonl");
  // The trace opens before the engine exists, so the card's very first hide and show are recorded.
  // The block below ends the engine before the trace is closed and read.
  ASSERT_TRUE(Trace::Open(tracePath.string()));
  {
    Engine engine;
    Ui::Install(engine);
    content::RegisterCatalogue(plat::Engine::Current());
    PlayerPrefs::Install(std::make_unique<InMemoryPrefs>());
    ObjectRef head = engine.CreateObject("head");
    head->AddComponent<SnakeStats>();
    SnakeMover& mover = head->AddComponent<SnakeMover>();
    ObjectRef cameraUi = engine.CreateObject("CameraUI");
    cameraUi->AddComponent<Camera>();

    Object& card = content::AddTitleCard(*cameraUi);
    Object* title = card.FindChild("Title");
    Object* line = card.FindChild("Subtitle");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(title->GetComponent<Text>()->text(), "Doorsnake");
    EXPECT_FALSE(line->GetComponent<Text>()->text().empty());
    // The resting place is taken before the first frame; once the show has ended, the title must
    // be back at exactly this position.
    const Vec2 home = RectTransform::Of(*title)->anchoredPosition();

    for (int i = 0; i < 64; ++i) engine.Step();
    EXPECT_TRUE(card.activeSelf());
    EXPECT_FLOAT_EQ(title->GetComponent<Graphic>()->GetColor().a, 1);
    EXPECT_FLOAT_EQ(line->GetComponent<Graphic>()->GetColor().a, 1);
    EXPECT_EQ(RectTransform::Of(*title)->anchoredPosition(), home);
    EXPECT_TRUE(card.GetComponent<UIAnimationController>()->IsShown());

    // A MOVE followed by its MOVE_END is one complete press, the same pair the control schemes
    // send. The snake keeps going after it, as the IsMoving check below shows.
    mover.ProcessInput(InputEvent(GenericControlScheme::Direction::RIGHT, GenericControlScheme::InputType::MOVE));
    mover.ProcessInput(InputEvent(GenericControlScheme::Direction::RIGHT, GenericControlScheme::InputType::MOVE_END));
    // The run covers several moves on purpose: a card that hid again on each move would add more
    // hide lines to the trace and fail the comparison at the end.
    for (int i = 0; i < 128; ++i) engine.Step();  // several moves
    EXPECT_TRUE(mover.IsMoving());
    EXPECT_FALSE(card.activeSelf()) << "hidden, then the canvas switched off";
    EXPECT_FALSE(card.GetComponent<UIAnimationController>()->IsShown());
  }
  Trace::Close();
  std::vector<std::string> card;
  std::ifstream in(tracePath);
  for (std::string text; std::getline(in, text);) {
    // Each line is one JSON object. Lines without a controller fall back to an empty string and
    // are skipped, so events of other kinds don't need the event and phase keys.
    const nlohmann::json j = nlohmann::json::parse(text);
    if (j.value("controller", "") == "TitleCard")
      card.push_back(j["event"].get<std::string>() + " " + j["phase"].get<std::string>());
  }
  std::filesystem::remove(tracePath);
  // The start's instant hide and animated show, then one hide for the whole run of moves.
  EXPECT_EQ(card, (std::vector<std::string>{"Hide start", "Hide done", "Show start", "Show done", "Hide start",
                                            "Hide done"}));
}

}  // namespace
