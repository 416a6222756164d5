/*
 * Registers the component factories and asset types that the level needs, then assembles a
 * complete level on a given object. AddLevel registers first, then puts the statistics, room
 * chooser, room cache and level manager on the same object and links them by reference once they
 * exist. After that it builds a camera target with the main camera as its child and links target
 * and manager in both directions. Assets are loaded by name, and a missing one is logged while the
 * build goes on.
 */
#include "content/LevelContent.hpp"

#include "content/RoomContent.hpp"
#include "content/UiContent.hpp"
#include "frame/Camera2DPause.hpp"
#include "frame/ManagerHandler.hpp"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Assets.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Engine.h"
#include "presentation/CameraSize.hpp"
#include "run/DoorKey.hpp"
#include "run/ReviveGroundIndicator.hpp"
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
#include "world/RewardSegment.hpp"
#include "world/RoomCatalogue.hpp"
#include "world/ShopSegment.hpp"
#include "world/StartLevelSegment.hpp"

namespace content {
namespace {

constexpr int kUiLayer = 5;          // the interface camera's layer (the game scene's CameraUI)
constexpr float kCameraZ = -10;      // the world camera sits in front of everything
constexpr int kSparkleOrder = 4000;  // above the rows of a room's walls and floor
constexpr float kRoomViewHalfHeight = 11.5f;

// The sparkle on the ground outside an open door: a few warm motes rising from the ledge.
void AddLedgeSparkle(Ledge& ledge) {
  plat::ObjectRef o = plat::CreateObject("Sparkle", &ledge.object());
  plat::ParticleSystem& p = o->AddComponent<plat::ParticleSystem>();
  // The sparkle does not start by itself; it has to be started through the reference stored on the
  // ledge at the end of this function.
  p.playOnAwake = false;
  p.looping = true;
  p.duration = 1;
  // Seven motes a second, living at most 0.9 seconds, keep about six alive at a time, well below
  // the cap of 24.
  p.rateOverTime = 7;
  p.shape = plat::ParticleShape::Circle;
  p.radius = 0.35f;
  p.startLifetime = {0.5f, 0.9f};
  p.startSpeed = {0.15f, 0.4f};
  p.startSize = {0.05f, 0.12f};
  // Negative gravity lets the motes drift upwards.
  p.gravityModifier = -0.03f;
  p.startColor = plat::Color::FromBytes(255, 226, 140);
  p.colorOverLifetime = {{0, plat::Color(1, 1, 1, 0)}, {0.2f, plat::Color(1, 1, 1, 1)}, {1, plat::Color(1, 1, 1, 0)}};
  p.maxParticles = 24;
  p.SetSortingOrder(kSparkleOrder);
  ledge.particleSystem = plat::Ref<plat::ParticleSystem>(&p);
}

// Logs a missing asset and still returns the null pointer, so the component that receives the
// result must be able to work without it.
template <class T>
T* LoadAsset(const char* name) {
  T* asset = plat::Assets::Load<T>(name);
  if (!asset) plat::Log::Warning(std::string("The level asset '") + name + "' is missing; its defaults are used");
  return asset;
}

}  // namespace

void RegisterLevelFactories() {
  using plat::ComponentFactories;
  ComponentFactories::Register<LevelSegment>("LevelSegment");
  ComponentFactories::Register<StartLevelSegment>("StartLevelSegment");
  ComponentFactories::Register<PuzzleSegment>("PuzzleSegment");
  ComponentFactories::Register<RewardSegment>("RewardSegment");
  ComponentFactories::Register<ShopSegment>("ShopSegment");
  ComponentFactories::Register<PylonSegment>("PylonSegment");
  ComponentFactories::Register<DoorwayElement>("DoorwayElement");
  ComponentFactories::Register<DoorPart>("DoorPart");
  // The fields are read first so that a particle system named by the template is kept. A sparkle
  // is built only when the reference is still empty afterwards.
  ComponentFactories::Register<Ledge>("Ledge", [](Ledge& ledge, const plat::FieldReader& fields) {
    ledge.ReadFields(fields);
    if (!ledge.particleSystem) AddLedgeSparkle(ledge);
  });
  ComponentFactories::Register<Keys>("Keys");
  ComponentFactories::Register<DoorKey>("DoorKey");
  ComponentFactories::Register<ReviveGroundIndicator>("ReviveGroundIndicator");
}

void RegisterLevelContent(plat::Engine& engine) {
  RegisterRoomContent(engine);
  // The static's initializer runs on the first call only, so the asset types are registered once,
  // while the room content before it and the factories after it are registered again on later
  // calls.
  static const bool once = [] {
    RegisterUiAssetTypes();
    plat::Assets::RegisterType<LevelManagerSettings>("LevelManagerSettings");
    return true;
  }();
  (void)once;
  RegisterLevelFactories();
}

LevelManager& AddLevel(plat::Object& root) {
  plat::Engine& engine = plat::Engine::Current();
  RegisterLevelContent(engine);

  LevelStats& stats = root.AddComponent<LevelStats>();
  stats.SetMinNumberOfExits(7);
  stats.SetMinNumberOfExitsMultiplier(1);
  LevelRandomizer& randomizer = root.AddComponent<LevelRandomizer>();
  // Without a catalogue the level is still built, but the chooser is left without rooms to choose
  // from.
  if (const RoomCatalogue* catalogue = plat::Assets::Load<RoomCatalogue>(RoomCatalogue::kDefaultPath))
    randomizer.SetCatalogue(*catalogue);
  else
    plat::Log::Error("No room catalogue at '" + std::string(RoomCatalogue::kDefaultPath) + "': no room can be placed");
  LevelManagerLevelCaching& caching = root.AddComponent<LevelManagerLevelCaching>();
  caching._cacheSize = 2;
  LevelManager& manager = root.AddComponent<LevelManager>();
  // The four components refer to one another, so these links can be set only now that they have
  // been added.
  manager._settings = LoadAsset<LevelManagerSettings>(kLevelManagerSettings);
  manager._levelRandomizer = plat::Ref<LevelRandomizer>(&randomizer);
  manager._caching = plat::Ref<LevelManagerLevelCaching>(&caching);
  manager._stats = plat::Ref<LevelStats>(&stats);
  caching._levelRandomizer = plat::Ref<LevelRandomizer>(&randomizer);
  caching._levelManager = plat::Ref<LevelManager>(&manager);
  root.AddComponent<DevRoomKey>();

  plat::ObjectRef target = plat::CreateObject("CameraTarget");
  // As a child of the target, the camera follows each move of it, and its local z of -10 keeps it
  // at a fixed distance.
  plat::ObjectRef world = plat::CreateObject("Main Camera", target.get());
  world->transform().SetLocalPosition({0, 0, kCameraZ});
  plat::Camera& cam = world->AddComponent<plat::Camera>();
  cam.SetMain(true);
  cam.SetBackgroundColor(plat::Color::FromBytes(0x23, 0x2B, 0x3F));
  // Clears one bit of the mask: 1 << 5 is 32, so the result is 0xFFFFFFDF and the world camera
  // draws each layer except the interface's.
  cam.SetCullingMask(~(1u << kUiLayer));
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
  // Closes the loop between manager and camera target; this link has to wait until the target
  // component exists.
  manager._cameraTarget = plat::Ref<CameraTarget>(&camera);

  if (ManagerHandler* handler = plat::FindFirst<ManagerHandler>()) {
    handler->levelManager = plat::Ref<LevelManager>(&manager);
    handler->cameraTarget = plat::Ref<CameraTarget>(&camera);
  }
  return manager;
}

}  // namespace content
