#include "content/PickupContent.hpp"

#include <initializer_list>

#include "content/EconomyContent.hpp"
#include "content/TemplateFields.hpp"
#include "content/UiBuild.hpp"
#include "frame/Dump.hpp"
#include "frame/PauseableParticleSystem.hpp"
#include "platform/loc/Loc.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/CurrencyToken.hpp"
#include "run/DoorKey.hpp"
#include "run/GemExplosion.hpp"
#include "run/GrowToken.hpp"
#include "run/HighscoreEffect.hpp"
#include "run/PickupParticles.hpp"
#include "run/ScoreCounter.hpp"
#include "run/ScoreToken.hpp"
#include "ui/ColorSwatch.hpp"

namespace content {

namespace {

// Templates spawned while the game runs, by the names their copies have always had, and their files.
constexpr const char* kGemIcon = "PickupUIGem";
constexpr const char* kEggIcon = "PickupUIEgg";
constexpr const char* kCountText = "PickupUICountText";
constexpr const char* kExplosionGem = "ExplosionGem";
constexpr const char* kHighscoreRing = "HighscoreRing";
constexpr const char* kTemplateFiles[][2] = {{kGemIcon, "screens/PickupUIGem"},
                                             {kEggIcon, "screens/PickupUIEgg"},
                                             {kCountText, "screens/PickupUICountText"},
                                             {kExplosionGem, "screens/ExplosionGem"},
                                             {kHighscoreRing, "screens/HighscoreRing"}};

// The score under the top bar and the gem fountain (template files).
constexpr const char* kScoreDisplayTemplate = "screens/ScoreDisplay";
constexpr const char* kGemFountainTemplate = "screens/GemFountain";

// Data assets (data/run/pickups/...).
constexpr const char* kGemColor = "run/pickups/GemColor";
constexpr const char* kHighscoreColor = "run/pickups/HighscoreColor";

constexpr const char* kFountainParticles = "particles/GemFountain";
constexpr const char* kHighscoreParticles = "particles/HighscoreSparkles";
const ColorSwatch* SwatchAsset(const char* name) { return plat::Assets::Load<ColorSwatch>(name); }

// Goes down one child name at a time. Once a name is not found, the pointer stays null through the
// rest of the loop: for Strip, Gems, Icon with no Gems child, Icon is not looked up and the result
// is null. An empty list gives the root itself.
plat::Object* FindPath(plat::Object& root, std::initializer_list<const char*> names) {
  plat::Object* o = &root;
  for (const char* name : names) {
    o = o ? o->FindChild(name) : nullptr;
  }
  return o;
}

// A path that breaks off gives null, not the rect of the last object that was found.
plat::RectTransform* RectAt(plat::Object& root, std::initializer_list<const char*> names) {
  plat::Object* o = FindPath(root, names);
  return o ? plat::RectTransform::Of(*o) : nullptr;
}

// A particle look from its file, in a swatch's colour, held by the freeze like the world's bursts.
void FinishParticles(plat::ParticleSystem& particles, const char* look, const char* swatch) {
  ReadFromTemplate(particles, look);
  if (const ColorSwatch* color = SwatchAsset(swatch)) particles.startColor = color->color;
  particles.object().AddComponent<PauseableParticleSystem>()._particles = plat::Ref<plat::ParticleSystem>(&particles);
}

}  // namespace

void RegisterPickupTemplates(plat::Engine& engine) {
  for (const auto& [name, file] : kTemplateFiles) RegisterFileTemplate(engine, name, file);
  // What the score on screen shows, for scripted runs.
  Dump::AddProvider("scoreDisplay", [](nlohmann::json& out) {
    const ScoreCounter* counter = plat::FindFirst<ScoreCounter>();
    const plat::Text* text = counter ? counter->_score.get() : nullptr;
    if (!text) return;
    out["scoreDisplay"] = {
        {"text", text->text()},
        {"visible", text->object().activeInHierarchy()},
        {"alpha", text->color().a},
        {"scale", text->object().parent() ? text->object().parent()->transform().localScale().x : 1.0f}};
  });
}

void AddScoreDisplays(plat::Object& uiRoot) {
  Screen(uiRoot, kScoreDisplayTemplate, "ScoreDisplay");
  plat::Object& fountain = Screen(uiRoot, kGemFountainTemplate, "GemFountain");
  // What the file cannot say: the particles' look (a particle file of its own) in the gem colour, and
  // where the gems fly: the gem icon of the top bar, a screen of its own.
  GemExplosion* gems = fountain.GetComponent<GemExplosion>();
  if (!gems) return;
  if (plat::ParticleSystem* particles = gems->_particles.get())
    FinishParticles(*particles, kFountainParticles, kGemColor);
  if (plat::Object* top = uiRoot.FindChild("TopBar"))
    gems->_endRect = plat::Ref<plat::RectTransform>(RectAt(*top, {"Strip", "Gems", "Icon"}));
}

void FinishHighscoreEffect(plat::Object& effect) {
  // The sparkles' look is a particle file of its own; their colour is the highscore swatch.
  const HighscoreEffect* celebration = effect.GetComponent<HighscoreEffect>();
  if (plat::ParticleSystem* particles = celebration ? celebration->particles.get() : nullptr)
    FinishParticles(*particles, kHighscoreParticles, kHighscoreColor);
  // "New best!" where the language has it, the plain "Best" otherwise.
  if (plat::Object* caption = FindPath(effect, {"NewBest", "Caption"}))
    if (plat::Text* text = caption->GetComponent<plat::Text>())
      text->SetText(plat::Loc::Translate(plat::Loc::HasTerm("Run/NewBest") ? "Run/NewBest" : "Run/Best"));
}

}  // namespace content
