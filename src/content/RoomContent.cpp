#include "content/RoomContent.hpp"

#include "content/LevelContent.hpp"
#include "platform/core/Log.h"
#include "platform/scene/Blueprint.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Engine.h"
#include "world/GroundElement.hpp"
#include "world/GroundGraphic.hpp"
#include "world/GroundInstantiator.hpp"
#include "world/Floor.hpp"
#include "world/FloorCounter.hpp"
#include "world/FloorCounterLight.hpp"
#include "world/NotRuntimeSorting.hpp"
#include "world/PressureElement.hpp"
#include "world/LevelRandomizer.hpp"
#include "world/LevelStats.hpp"
#include "world/RoomCatalogue.hpp"
#include "world/RoomData.hpp"
#include "world/RoomGenerator.hpp"
#include "world/RoomGeneratorSettings.hpp"
#include "world/RunTimeSorting.hpp"
#include "world/SuckToCharacter.hpp"
#include "world/UnstableWallElement.hpp"
#include "world/WallElement.hpp"
#include "world/WallSide.hpp"

namespace content {
namespace {

void RegisterFactories() {
  using plat::ComponentFactories;
  ComponentFactories::Register<RoomGenerator>("RoomGenerator");
  ComponentFactories::Register<NotRuntimeSorting>("NotRuntimeSorting");
  ComponentFactories::Register<RunTimeSorting>("RunTimeSorting");
  ComponentFactories::Register<GroundElement>("GroundElement");
  ComponentFactories::Register<GroundGraphic>("GroundGraphic");
  ComponentFactories::Register<GroundShadow>("GroundShadow");
  ComponentFactories::Register<GroundInstantiator>("GroundInstantiator");
  ComponentFactories::Register<Floor>("Floor");
  ComponentFactories::Register<WallElement>("WallElement");
  ComponentFactories::Register<WallSide>("WallSide");
  ComponentFactories::Register<UnstableWallElement>("UnstableWallElement");
  ComponentFactories::Register<PressureElement>("PressureElement");
  ComponentFactories::Register<FloorCounter>("FloorCounter");
  ComponentFactories::Register<FloorCounterLight>("FloorCounterLight");
  ComponentFactories::Register<SuckToCharacter>("SuckToCharacter");
  RegisterLevelFactories();  // segments, doorways and keys
}

}  // namespace

void RegisterRoomContent(plat::Engine& engine) {
  static const bool once = [] {
    RegisterFactories();
    RoomGeneratorSettings::RegisterAssetTypes();
    RoomCatalogue::RegisterTypes();
    return true;
  }();
  (void)once;
  plat::Blueprint::Install(engine);
}

plat::Object* AddStartRoom() {
  plat::Engine& engine = plat::Engine::Current();
  RegisterRoomContent(engine);
  RoomCatalogue* catalogue = plat::Assets::Load<RoomCatalogue>(RoomCatalogue::kDefaultPath);
  if (!catalogue || catalogue->startsegments.empty() || !catalogue->startsegments.front()) {
    plat::Log::Error("No start room: the room catalogue '" + std::string(RoomCatalogue::kDefaultPath) + "' lists none");
    return nullptr;
  }
  const RoomData& start = *catalogue->startsegments.front();
  const std::string path = "rooms/" + start.GetLevelPath(RoomData::LevelMode{});
  const plat::TemplateRef room = engine.LoadTemplate(path);
  if (!room) {
    plat::Log::Error("No start room: the room template '" + path + "' was not built");
    return nullptr;
  }
  return engine.Spawn(room, {0, 0, 0}).get();
}

}  // namespace content
