// The run's screens come from template files; what a file cannot say is done when the screen is made:
// the fountain's particle look and gem colour and its flight to the top bar's gem icon, and on the end
// screen the best so far, the celebration's sparkles and its caption.
#include <gtest/gtest.h>

#include <initializer_list>

#include "GameSceneFixture.hpp"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/EndGameScreen.hpp"
#include "run/GemExplosion.hpp"
#include "run/HighscoreEffect.hpp"
#include "ui/ColorSwatch.hpp"

namespace run_test {
namespace {

class ScreenStepsTest : public GameSceneFixture {
 protected:
  static plat::Color SwatchColor(const char* name) {
    const ColorSwatch* s = plat::Assets::Load<ColorSwatch>(name);
    return s ? s->color : plat::Color{};
  }
  plat::Object* Path(plat::Object* o, std::initializer_list<const char*> names) const {
    for (const char* name : names) o = o ? o->FindChild(name) : nullptr;
    return o;
  }
};

TEST_F(ScreenStepsTest, TheFountainFliesToTheGemCounterInTheGemColourWithItsParticleLook) {
  LoadGame();
  const GemExplosion* fountain = Find<GemExplosion>();
  ASSERT_NE(fountain, nullptr);
  const plat::Object* icon = Path(Named("TopBar"), {"Strip", "Gems", "Icon"});
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(fountain->_endRect.get(), plat::RectTransform::Of(*icon));
  const plat::ParticleSystem* particles = fountain->_particles.get();
  ASSERT_NE(particles, nullptr);
  EXPECT_EQ(particles->startColor, SwatchColor("run/pickups/GemColor"));
  // particles/GemFountain: one burst of 36 and no steady stream.
  ASSERT_EQ(particles->bursts.size(), 1u);
  EXPECT_EQ(particles->bursts[0].count, 36);
  EXPECT_FLOAT_EQ(particles->rateOverTime, 0);
}

TEST_F(ScreenStepsTest, TheEndScreenShowsTheBestSoFarAndItsCelebrationHasItsSparklesAndCaption) {
  plat::PlayerPrefs::SetInt("p_s_score", 1234);
  LoadGame();
  DieOnTheWall();
  const EndGameScreen* screen = Find<EndGameScreen>();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->yourBestAmount.get(), nullptr);
  EXPECT_EQ(screen->yourBestAmount->text(), "1,234") << "grouped as the top bar shows it";
  const HighscoreEffect* effect = screen->_highscoreEffect.get();
  ASSERT_NE(effect, nullptr);
  const plat::ParticleSystem* sparkles = effect->particles.get();
  ASSERT_NE(sparkles, nullptr);
  EXPECT_EQ(sparkles->startColor, SwatchColor("run/pickups/HighscoreColor"));
  EXPECT_FLOAT_EQ(sparkles->rateOverTime, 28) << "the look of particles/HighscoreSparkles";
  const plat::Object* caption = Path(&effect->object(), {"NewBest", "Caption"});
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->GetComponent<plat::Text>()->text(), "New best!");
}

}  // namespace
}  // namespace run_test
