// Swatch faders on world sprites and interface graphics: applying, fading on their clocks, a new
// fade replacing the fader's own previous one, blending between faders, and the colour range.
#include <gtest/gtest.h>

#include "UiTestUtil.hpp"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "ui/ColorSwatch.hpp"
#include "ui/SwatchColorFader.hpp"
#include "ui/UISwatchColorApplier.hpp"
#include "ui/UISwatchColorFader.hpp"

using namespace plat;

namespace {

// Puts faders beside a sprite renderer or an interface image, starts a colour change and reads the
// colour back from that component after a known number of frames. The expected values rest on a
// step of 1/64 s, so a linear 1 s fade has covered a quarter of its way after 16 frames.
// ApplySwatch takes effect within the call, while FadeToSwatch needs frames to run. Swatches are
// passed by pointer and compared by address, so a test must use the same swatch object for the
// call and the check.
void ExpectColor(Color got, Color want, const char* what, float tolerance = 1e-5f) {
  EXPECT_NEAR(got.r, want.r, tolerance) << what;
  EXPECT_NEAR(got.g, want.g, tolerance) << what;
  EXPECT_NEAR(got.b, want.b, tolerance) << what;
  EXPECT_NEAR(got.a, want.a, tolerance) << what;
}

// Both ends count as in range, so a channel resting at exactly 0 or 1 passes.
bool InRange(Color c) {
  for (float v : {c.r, c.g, c.b, c.a})
    if (v < 0 || v > 1) return false;
  return true;
}

class SwatchTest : public uitest::UiFixture {
 protected:
  SwatchColorFader& SpriteFader(Color start) {
    ObjectRef o = engine->CreateObject("plate");
    o->AddComponent<SpriteRenderer>().SetColor(start);
    SwatchColorFader& f = o->AddComponent<SwatchColorFader>();
    f.SetTimingData(Timing(1));
    f.SetEasingData(Easing(plat::Ease::Linear));
    return f;
  }
  // Adds a new fader on every call, so calling it twice with one object gives two faders that
  // share a graphic.
  UISwatchColorFader& GraphicFader(Object& o) {
    UISwatchColorFader& f = o.AddComponent<UISwatchColorFader>();
    f.SetTimingData(Timing(1));
    f.SetEasingData(Easing(plat::Ease::Linear));
    return f;
  }
  ColorSwatch red{{1, 0, 0, 1}}, green{{0, 1, 0, 1}}, grey{{0.5f, 0.5f, 0.5f, 1}}, white{{1, 1, 1, 1}};
};

TEST_F(SwatchTest, SpriteFaderAppliesAndFadesWithItsTiming) {
  SwatchColorFader& f = SpriteFader({0, 0, 0, 1});
  SpriteRenderer& sprite = *f.GetSpriteRenderer();
  f.ApplySwatch(&red);
  EXPECT_EQ(sprite.color(), red.color);
  EXPECT_EQ(f.GetCurrentSwatch(), &red);
  ColorSwatch almostRed({1, 1e-6f, 0, 1});
  f.ApplySwatch(&almostRed);
  EXPECT_EQ(sprite.color(), red.color) << "an equal colour (within the game's tolerance) is not written";

  AnimationTimingData quarter(0.25f, 0.25f);
  f.FadeToSwatch(&green, &quarter);
  EXPECT_EQ(f.GetCurrentSwatch(), &green);
  // The delay takes 16 frames and the next 8 are half of the 16-frame fade, so black to green
  // stands at 0.5. Red is 0.5 as well, because the fade starts from the red applied before it.
  RunFrames(24);  // 0.375 s: half way
  ExpectColor(sprite.color(), {0.5f, 0.5f, 0, 1}, "half way");
  RunFrames(8);
  EXPECT_EQ(sprite.color(), green.color);

  f.FadeToSwatch(&red);  // the fader's own 1 s timing
  RunFrames(16);
  f.ApplySwatch(&grey);  // stops the fade
  // The stopped fade had 48 of its 64 frames left. Running 64 more would let it overwrite the grey
  // if it were still alive.
  RunSeconds(1);
  EXPECT_EQ(sprite.color(), grey.color);
  EXPECT_EQ(f.GetCurrentSwatch(), &grey);
}

TEST_F(SwatchTest, ANewFadeReplacesTheFadersOwnAndStaysInRange) {
  SwatchColorFader& f = SpriteFader({0, 0, 0, 1});
  SpriteRenderer& sprite = *f.GetSpriteRenderer();
  f.SetEasingData(Easing(plat::Ease::OutBack));  // overshoots its target
  f.FadeToSwatch(&white);
  // Half of the white fade has run, so the red fade starts from a colour in motion and not from a
  // swatch.
  RunFrames(32);
  f.FadeToSwatch(&red);
  // 80 frames outlast the 64-frame fade. On the way to red, green and blue head for 0, where an
  // overshoot would turn them negative without a limit.
  for (int i = 0; i < 80; ++i) {
    RunFrames(1);
    ASSERT_TRUE(InRange(sprite.color())) << "frame " << i;
  }
  ExpectColor(sprite.color(), red.color, "ends on the last swatch asked for");
}

// The background pattern: a fade to the end-of-run colour interrupted by a fade back to the room
// colour must end on the room colour, not on a sum of both fades.
TEST_F(SwatchTest, InterruptedGraphicFadeEndsOnTheLastTarget) {
  ObjectRef o = engine->CreateObject("background", canvasObject.get());
  RectTransform::Ensure(*o);
  Image& image = o->AddComponent<Image>();
  image.SetColor(grey.color);
  UISwatchColorFader& f = GraphicFader(*o);
  f.FadeToSwatch(&red);
  RunFrames(20);
  f.FadeToSwatch(&grey);
  // Two seconds outlast both 1 s fades, so a red fade that was still running would have added its
  // whole change by now.
  RunSeconds(2);
  ExpectColor(image.GetColor(), grey.color, "back on the room colour");
  f.ApplySwatch(&green);
  EXPECT_EQ(image.GetColor(), green.color);
}

TEST_F(SwatchTest, FadersOnOneGraphicBlendAndStayInRange) {
  ObjectRef o = engine->CreateObject("background", canvasObject.get());
  RectTransform::Ensure(*o);
  Image& image = o->AddComponent<Image>();
  image.SetColor(grey.color);
  UISwatchColorFader& a = GraphicFader(*o);
  UISwatchColorFader& b = GraphicFader(*o);
  a.FadeToSwatch(&white);
  b.FadeToSwatch(&white);
  RunFrames(16);
  // One fader alone would move 0.5 towards 1 by a quarter, to 0.625. The bound of 0.635 can
  // therefore be passed only if the second fader contributes too.
  EXPECT_GT(image.GetColor().r, 0.5f + 0.125f + 0.01f) << "both faders add their change";
  // With the 16 frames before, this makes 76, past the end of both fades. Two full changes of 0.5
  // on top of 0.5 would give 1.5, hence the range check in each frame.
  for (int i = 0; i < 60; ++i) {
    RunFrames(1);
    ASSERT_TRUE(InRange(image.GetColor())) << "frame " << i;
  }
  ExpectColor(image.GetColor(), white.color, "both ends at white");
}

TEST_F(SwatchTest, ApplierSetsAndRemembers) {
  ObjectRef o = engine->CreateObject("label", canvasObject.get());
  RectTransform::Ensure(*o);
  Image& image = o->AddComponent<Image>();
  UISwatchColorApplier& applier = o->AddComponent<UISwatchColorApplier>();
  EXPECT_EQ(applier.GetGraphic(), &image);
  applier.ApplySwatch(&red);
  EXPECT_EQ(image.GetColor(), red.color);
  EXPECT_EQ(applier._currentSwatch, &red);
  // A null swatch is accepted and leaves the remembered one in place.
  applier.ApplySwatch(nullptr);
  EXPECT_EQ(applier._currentSwatch, &red);
}

}  // namespace
