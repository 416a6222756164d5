/*
 * Wires the level together by hand: the randomizer, room cache, level manager and camera target
 * are created one after another, then given references to each other. The manager and the cache
 * point at each other, and so do the manager and the camera target, so each of those back
 * references is set once both sides exist. A missing asset is logged and the build goes on. Ledges
 * are read separately, one per call, from the fields of an element template.
 */
#include "content/LevelContent.hpp"

#include "content/TemplateFields.hpp"
#include "frame/Camera2DPause.hpp"
#include "frame/Layers.hpp"
#include "frame/ManagerHandler.hpp"
#include "frame/PauseableParticleSystem.hpp"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "presentation/CameraSize.hpp"
#include "run/DoorKey.hpp"
#include "ui/AnimationEasingData.hpp"
#include "ui/AnimationTimingData.hpp"
#include "world/CameraTarget.hpp"
#include "world/DevRoomKey.hpp"
#include "world/DoorPart.hpp"
#include "world/DoorwayElement.hpp"
#include "world/Keys.hpp"
#include "world/Ledge.hpp"
#include "world/LevelManager.hpp"
#include "world/LevelManagerLevelCaching.hpp"
#include "world/LevelManagerSettings.hpp"
#include "world/LevelRandomizer.hpp"
#include "world/LevelSegment.hpp"
#include "world/LevelStats.hpp"
#include "world/PuzzleSegment.hpp"
#include "world/PylonSegment.hpp"
#include "world/ReviveGroundIndicator.hpp"
#include "world/RewardSegment.hpp"
#include "world/RoomCatalogue.hpp"
#include "world/ShopSegment.hpp"
#include "world/StartLevelSegment.hpp"

namespace content {
namespace {

constexpr float kCameraZ = -10;  // the world camera sits in front of everything
// Half of the view's height, so 23 units are visible from top to bottom. On a 9:16 screen that is
// 23 * 9 / 16, about 12.9 units across, which leaves an 11-unit room just under one unit to spare
// on each side.
constexpr float kRoomViewHalfHeight = 11.5f;

// A missing asset comes back as null after the warning, and the calls below store that null in the
// component's field as it is.
template <class T>
T* LoadAsset(const char* name) {
  T* asset = plat::Assets::Load<T>(name);
  if (!asset) plat::Log::Warning(std::string("The level asset '") + name + "' is missing; its defaults are used");
  return asset;
}

}  // namespace

void ReadLedge(Ledge& ledge, const plat::FieldReader& fields) {
  ledge.ReadFields(fields);
  // ReadFields may already have bound a system from the template; that one is kept, so a ledge
  // does not end up with two sparkles.
  if (ledge.particleSystem) return;
  // The sparkle on the ground outside an open door: a few warm motes rising from the ledge.
  plat::ObjectRef o = plat::CreateObject("Sparkle", &ledge.object());
  plat::ParticleSystem& p = o->AddComponent<plat::ParticleSystem>();
  ReadFromTemplate(p, kLedgeSparkleTemplate);
  o->AddComponent<PauseableParticleSystem>()._particles = plat::Ref<plat::ParticleSystem>(&p);
  ledge.particleSystem = plat::Ref<plat::ParticleSystem>(&p);
}

LevelManager& AddLevel(plat::Object& root) {
  LevelStats& stats = root.AddComponent<LevelStats>();
  stats.SetMinNumberOfExits(7);
  stats.SetMinNumberOfExitsMultiplier(1);
  LevelRandomizer& randomizer = root.AddComponent<LevelRandomizer>();
  // Without a catalogue the rest of the level is still built and returned, but the randomizer is
  // given none to choose from.
  if (const RoomCatalogue* catalogue = plat::Assets::Load<RoomCatalogue>(RoomCatalogue::kDefaultPath))
    randomizer.SetCatalogue(*catalogue);
  else
    plat::Log::Error("No room catalogue at '" + std::string(RoomCatalogue::kDefaultPath) + "': no room can be placed");
  LevelManagerLevelCaching& caching = root.AddComponent<LevelManagerLevelCaching>();
  caching._cacheSize = 2;
  LevelManager& manager = root.AddComponent<LevelManager>();
  manager._settings = LoadAsset<LevelManagerSettings>(kLevelManagerSettings);
  manager._levelRandomizer = plat::Ref<LevelRandomizer>(&randomizer);
  manager._caching = plat::Ref<LevelManagerLevelCaching>(&caching);
  manager._stats = plat::Ref<LevelStats>(&stats);
  caching._levelRandomizer = plat::Ref<LevelRandomizer>(&randomizer);
  // The cache was added before the manager, so its reference back can only be filled in here.
  caching._levelManager = plat::Ref<LevelManager>(&manager);
  root.AddComponent<DevRoomKey>();

  plat::ObjectRef target = plat::CreateObject("CameraTarget");
  // The camera hangs under the target: moving the target carries the camera along, and the local z
  // of -10 keeps its distance.
  plat::ObjectRef world = plat::CreateObject(Layers::kMainCamera, target.get());
  world->transform().SetLocalPosition({0, 0, kCameraZ});
  plat::Camera& cam = world->AddComponent<plat::Camera>();
  cam.SetMain(true);
  cam.SetBackgroundColor(plat::Color::FromBytes(0x23, 0x2B, 0x3F));
  // The mask is inverted, so this camera draws every layer except the interface layer.
  cam.SetCullingMask(~Layers::Mask(Layers::kUiLayer));
  // Our rooms are 11 x 11: one fits a 9:16 screen across, and a wide window shows it whole.
  CameraSize& size = world->AddComponent<CameraSize>();
  size._targetSize = kRoomViewHalfHeight;
  size._minSize = kRoomViewHalfHeight;
  world->AddComponent<Camera2DPause>();  // the freeze (test key P) holds the camera
  CameraTarget& camera = target->AddComponent<CameraTarget>();
  camera._offset = {0, 0, 0};
  camera._preferredHeight = 5;
  camera._camera = plat::Ref<plat::Camera>(&cam);
  camera._levelManager = plat::Ref<LevelManager>(&manager);
  camera.gameStartAnimationTiming = LoadAsset<AnimationTimingData>(kCameraGameStartTiming);
  camera.gameStartEasingData = LoadAsset<AnimationEasingData>(kCameraGameStartEasing);
  camera.unpauseAnimationTiming = LoadAsset<AnimationTimingData>(kCameraUnpauseTiming);
  camera.unpauseEasingData = LoadAsset<AnimationEasingData>(kCameraUnpauseEasing);
  manager._cameraTarget = plat::Ref<CameraTarget>(&camera);

  // The handler is optional. Without one the level still works through the references set above,
  // but cannot be reached through a handler.
  if (ManagerHandler* handler = plat::FindFirst<ManagerHandler>()) {
    handler->levelManager = plat::Ref<LevelManager>(&manager);
    handler->cameraTarget = plat::Ref<CameraTarget>(&camera);
  }
  return manager;
}

}  // namespace content
