/*
 * Hands the engine everything it can later build by name: asset types, object templates and the
 * three scenes. Nothing is built here for the scenes; each gets a callback, and the edition is
 * copied into the startup scene's one.
 */
#include "content/Content.hpp"

#include "content/EconomyContent.hpp"
#include "content/InterfaceContent.hpp"
#include "content/PickupContent.hpp"
#include "content/PurchaseContent.hpp"
#include "content/RoomContent.hpp"
#include "content/RunContent.hpp"
#include "content/SoundContent.hpp"
#include "content/UiContent.hpp"

#include "frame/Dump.hpp"
#include "frame/FirstSession.hpp"
#include "platform/scene/Engine.h"

namespace content {

void Register(plat::Engine& engine, Edition edition) {
  RegisterUiAssetTypes();
  RegisterEconomyAssetTypes();
  RegisterEconomyTemplates(engine);
  RegisterRoomContent(engine);
  RegisterSoundAssetTypes();
  RegisterSoundTemplates(engine);
  RegisterInterfaceContent(engine);
  RegisterPurchaseContent(engine);
  RegisterPickupContent(engine);
  RegisterRunContent(engine);
  engine.RegisterScene(kStartupScene, [edition] { BuildStartupScene(edition); });
  engine.RegisterScene(kPreloaderScene, [] { BuildPreloaderScene(); });
  engine.RegisterScene(kGameScene, [] { BuildGameScene(); });
  // The flag is asked for when the provider runs, so a dump shows its value at that moment.
  Dump::AddProvider("firstSession", [](nlohmann::json& out) { out["firstSession"] = FirstSession::isFirstSession(); });
}

}  // namespace content
