// The world effects of a curse: the camera shake, the two-colour tint and the clouds.
#include <gtest/gtest.h>

#include <cmath>

#include "../common/GameEngine.hpp"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Object.h"
#include "platform/testing/Frames.h"
#include "presentation/CameraShake.hpp"
#include "presentation/Clouds.hpp"
#include "presentation/ColorGrading.hpp"

namespace {

// Drives a camera shake, a two-colour tint and drifting clouds through simulated time in a
// headless engine, and checks what each leaves on its transform or sprites. Each test builds its
// objects by hand, sets the effect's fields, steps whole frames and then compares positions, alpha
// and enabled flags. Waits are chosen slightly longer than the fade or decay they cover. The
// engine is shut down and destroyed before the process-wide assets are cleared, so no scene object
// outlives them.
class WorldEffectsTest : public ::testing::Test {
 protected:
  WorldEffectsTest() : engine(MakeGameEngine()) {}
  ~WorldEffectsTest() override {
    engine->Shutdown();
    engine.reset();
    plat::Assets::Clear();
  }
  void Frames(int n) { plat::testkit::RunFrames(*engine, n); }
  void Seconds(double s) { plat::testkit::RunFor(*engine, s); }
  static plat::SpriteRenderer& Sprite(plat::Object& parent, const char* name) {
    return plat::CreateObject(name, &parent)->AddComponent<plat::SpriteRenderer>();
  }

  std::unique_ptr<plat::Engine> engine;
};

TEST_F(WorldEffectsTest, AShakeMovesTheCameraAroundItsPlaceAndPutsItBackWhenItComesToRest) {
  plat::ObjectRef camera = plat::CreateObject("Camera");
  camera->transform().SetLocalPosition({2, 3, -10});
  CameraShake& shake = camera->AddComponent<CameraShake>();
  shake.decreaseSpeed = 0.5f;
  shake.amplitude = 0.2f;
  shake.Impulse(1);
  Frames(3);
  const plat::Vec3 p = camera->transform().localPosition();
  const float away = std::hypot(p.x - 2, p.y - 3);
  EXPECT_GT(away, 0.0f);
  // Distance is taken in x and y only, so the amplitude bounds the offset's length and not each
  // axis; the small slack absorbs float rounding.
  EXPECT_LE(away, 0.2f + 1e-5f);
  EXPECT_FLOAT_EQ(p.z, -10);

  // Without impulses it dies down within decreaseSpeed seconds and goes, the camera back in place.
  shake.RemoveWhenAtRest();
  Seconds(0.6);
  // Looked up through the camera because the component has removed itself by now, which leaves the
  // shake reference dangling.
  EXPECT_EQ(camera->GetComponent<CameraShake>(), nullptr);
  const plat::Vec3 rest = camera->transform().localPosition();
  EXPECT_NEAR(rest.x, 2, 1e-5f);
  EXPECT_NEAR(rest.y, 3, 1e-5f);
}

TEST_F(WorldEffectsTest, TheTintFadesInAndOutAndAQuickRemoveThenApplyKeepsIt) {
  plat::ObjectRef root = plat::CreateObject("Tint");
  ColorGrading& tint = root->AddComponent<ColorGrading>();
  tint._top = plat::Ref<plat::SpriteRenderer>(&Sprite(*root, "Top"));
  tint._bottom = plat::Ref<plat::SpriteRenderer>(&Sprite(*root, "Bottom"));
  Frames(2);
  EXPECT_FALSE(tint.IsOn()) << "off from the start";

  const plat::Color top{0.5f, 0.2f, 0.7f, 1}, bottom{0.1f, 0.4f, 0.3f, 1};
  tint.Apply(top, bottom);
  Seconds(0.5);
  EXPECT_TRUE(tint.IsOn());
  // Half of a one-second fade; the tolerance of 0.05 allows about three frames of 1/64 s.
  EXPECT_NEAR(tint.Opacity(), 0.5f, 0.05f);
  Seconds(0.6);
  EXPECT_FLOAT_EQ(tint.Opacity(), 1);
  // The sprite's alpha carries the tint's strength, so it is replaced by 1 here and checked on its
  // own in the next line.
  EXPECT_EQ(tint._top->color().WithAlpha(1), top);
  EXPECT_NEAR(tint._top->color().a, tint._strength, 1e-5f);
  EXPECT_EQ(tint._bottom->color().WithAlpha(1), bottom);

  // Removed and applied again at once (a pause and resume): the running fade-out is stopped, so it
  // never switches the new tint off.
  tint.Remove();
  Frames(5);
  tint.Apply(top, bottom);
  // Runs past the moment the interrupted fade-out would have ended, so a leftover switch-off would
  // show here.
  Seconds(1.5);
  EXPECT_TRUE(tint.IsOn());
  EXPECT_FLOAT_EQ(tint.Opacity(), 1);

  tint.Remove();
  Seconds(1.2);
  EXPECT_FALSE(tint.IsOn());
  EXPECT_FALSE(tint._top->enabled());
}

TEST_F(WorldEffectsTest, CloudsFadeInDriftAndFadeOutToHidden) {
  plat::ObjectRef root = plat::CreateObject("Clouds");
  Clouds& clouds = root->AddComponent<Clouds>();
  plat::SpriteRenderer& puff = Sprite(*root, "Puff");
  clouds._puffs.emplace_back(&puff);
  clouds._width = 10;
  clouds._speed = 1;
  Frames(1);
  EXPECT_FALSE(puff.enabled());

  clouds.Show();
  Seconds(1.1);
  EXPECT_TRUE(puff.enabled());
  EXPECT_NEAR(puff.color().a, clouds._alpha, 1e-5f);
  const float x = puff.transform().localPosition().x;
  Seconds(0.5);
  EXPECT_NEAR(puff.transform().localPosition().x, x + 0.5f, 0.05f) << "drifts at its speed";
  // From 0 at speed 1, about 6.6 s of drift would reach x = 6.6 unwrapped, beyond the half width
  // of 5.
  Seconds(5);
  EXPECT_LE(puff.transform().localPosition().x, 5.0f) << "comes back in on the other side";

  clouds.Hide();
  Seconds(1.1);
  EXPECT_FALSE(clouds.IsShown());
  EXPECT_FALSE(puff.enabled());
}

}  // namespace
