/*
 * Loads the two toast templates, pairing each with its toast class, and separately puts the mod
 * manager and its development key on one object.
 */
#include "content/ModsContent.hpp"

#include "mods/CharacterModManager.hpp"
#include "mods/DevModsKey.hpp"
#include "mods/ModifierToast.hpp"
#include "mods/UpgradeToast.hpp"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"

namespace content {

namespace {
constexpr const char* kUpgradeToastFile = "screens/UpgradeToast";
constexpr const char* kModifierToastFile = "screens/ModifierToast";
}  // namespace

std::vector<ToastManager::ToastTemplate> ModToasts() {
  const plat::Engine& engine = plat::Engine::Current();
  // The templates are looked up in whichever engine is current at the time of the call, and no
  // list is kept between calls.
  return {ToastManager::ToastTemplate::Of<UpgradeToast>(engine.LoadTemplate(kUpgradeToastFile)),
          ToastManager::ToastTemplate::Of<ModifierToast>(engine.LoadTemplate(kModifierToastFile))};
}

void AddCharacterMods(plat::Object& root) {
  root.AddComponent<CharacterModManager>();
  root.AddComponent<DevModsKey>();
}

}  // namespace content
