/*
 * Sets up everything the curses need on one object: the world effects first, then the manager with
 * the list of curses, then the component holding the two tint swatches, and last the sounds. The
 * camera is read from the ManagerHandler, so the handler and its camera target have to exist
 * before this runs; without them the effects are given an empty camera. The colour grading and the
 * curse manager are handed back to the handler.
 */
#include "content/CursesContent.hpp"

#include <string>

#include "content/SoundContent.hpp"
#include "frame/ManagerHandler.hpp"
#include "mods/CurseWorldEffectManager.hpp"
#include "mods/DevCurseKey.hpp"
#include "mods/LevelModData.hpp"
#include "mods/LevelModManager.hpp"
#include "mods/LevelModSounds.hpp"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "presentation/ColorGrading.hpp"
#include "presentation/RandomSound.hpp"
#include "presentation/WorldEffects.hpp"
#include "ui/ColorSwatch.hpp"
#include "world/CameraTarget.hpp"

namespace content {

namespace {

// Each name is appended to "curses/" to make an asset path, so "ModRipple" loads
// "curses/ModRipple". The order here is also the order in the manager's list.
constexpr const char* kCurses[] = {"ModReverseControl", "ModModifySpeed", "ModHideKeys",  "ModHideLevel",
                                   "ModEarthShake",     "ModRipple",      "ModScaryHouse"};
constexpr const char* kColorGradingTemplate = "effects/ColorGrading";
constexpr const char* kCloudsTemplate = "effects/Clouds";
constexpr const char* kTopSwatch = "curses/TintTop";
constexpr const char* kBottomSwatch = "curses/TintBottom";

}  // namespace

void AddCurses(plat::Object& root) {
  ManagerHandler* handler = ManagerHandler::Reference();
  CameraTarget* target = handler ? handler->cameraTarget.get() : nullptr;
  plat::Ref<plat::Camera> camera = target ? target->_camera : plat::Ref<plat::Camera>();

  WorldEffects& effects = root.AddComponent<WorldEffects>();
  effects._camera = camera;
  effects._cloudsTemplate = kCloudsTemplate;
  // The tint is optional: if the template gives no object, or one without ColorGrading, the
  // references in the effects and the handler are simply not set.
  plat::ObjectRef tint = plat::Spawn(plat::Engine::Current().LoadTemplate(kColorGradingTemplate), {}, {}, &root);
  if (ColorGrading* grading = tint ? tint->GetComponent<ColorGrading>() : nullptr) {
    grading->_camera = camera;
    effects._colorGrading = plat::Ref<ColorGrading>(grading);
    if (handler) handler->colorGrading = effects._colorGrading;
  }

  LevelModManager& curses = root.AddComponent<LevelModManager>();
  curses._modIntroductionLevel = 3;
  // An asset that fails to load is skipped with a warning, so the list holds no null entries but
  // may be shorter than kCurses.
  for (const char* name : kCurses) {
    if (LevelModData* data = plat::Assets::Load<LevelModData>(std::string("curses/") + name))
      curses.avaliableMods.push_back(data);
    else
      plat::Log::Warning(std::string("The curse asset 'curses/") + name + "' is missing; rooms never get it");
  }
  if (handler) handler->levelModManager = plat::Ref<LevelModManager>(&curses);
  root.AddComponent<DevCurseKey>();

  CurseWorldEffectManager& world = root.AddComponent<CurseWorldEffectManager>();
  world.topColorGradingColor = plat::Assets::Load<ColorSwatch>(kTopSwatch);
  world.bottomColorGradingColor = plat::Assets::Load<ColorSwatch>(kBottomSwatch);

  LevelModSounds& sounds = root.AddComponent<LevelModSounds>();
  // AddRandomSound returns a reference, so its address is taken to make the Ref.
  sounds._applySound = plat::Ref<RandomSound>(&AddRandomSound(root, "CurseApply", "curse_apply", kSfxGroup));
  sounds._clearSound = plat::Ref<RandomSound>(&AddRandomSound(root, "CurseClear", "curse_clear", kSfxGroup));
}

}  // namespace content
