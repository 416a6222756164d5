#include "content/Content.hpp"

#include "content/UiContent.hpp"

#include "frame/Dump.hpp"
#include "frame/FirstSession.hpp"
#include "platform/scene/Engine.h"

namespace content {

void Register(plat::Engine& engine, Edition edition) {
  RegisterUiAssetTypes();
  engine.RegisterScene(kStartupScene, [edition] { BuildStartupScene(edition); });
  engine.RegisterScene(kPreloaderScene, [] { BuildPreloaderScene(); });
  engine.RegisterScene(kGameScene, [] { BuildGameScene(); });
  Dump::AddProvider("firstSession", [](nlohmann::json& out) { out["firstSession"] = FirstSession::isFirstSession(); });
}

}  // namespace content
