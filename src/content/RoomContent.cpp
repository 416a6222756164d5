#include "content/RoomContent.hpp"

#include <numbers>
#include <string>
#include <vector>

#include "content/LevelContent.hpp"
#include "content/SoundContent.hpp"
#include "content/UiContent.hpp"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Blueprint.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Engine.h"
#include "presentation/RandomSound.hpp"
#include "ui/AnimationEasingData.hpp"
#include "ui/AnimationTimingData.hpp"
#include "ui/ColorSwatch.hpp"
#include "ui/SwatchColorFader.hpp"
#include "world/Floor.hpp"
#include "world/FloorCounter.hpp"
#include "world/FloorCounterLight.hpp"
#include "world/GroundElement.hpp"
#include "world/GroundGraphic.hpp"
#include "world/GroundInstantiator.hpp"
#include "world/LevelRandomizer.hpp"
#include "world/LevelStats.hpp"
#include "world/NotRuntimeSorting.hpp"
#include "world/PressureElement.hpp"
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

// The burst of stone chips an unstable wall throws out when a crushing snake breaks it (the
// template the wall's particleTemplate names). It plays once when made and is left spent under the
// wall, which goes with its room.
constexpr const char* kWallBreakBurstTemplate = "WallBreakBurst";
constexpr int kBurstOrder = 4000;  // above the rows of a room's walls and floor, like the ledge sparkle

void BuildWallBreakBurst(plat::Object& root) {
  plat::ParticleSystem& p = root.AddComponent<plat::ParticleSystem>();
  p.looping = false;
  p.playOnAwake = true;
  p.duration = 0.6f;
  p.rateOverTime = 0;
  p.bursts = {{0, 16, 1, 0.01f}};
  p.shape = plat::ParticleShape::Circle;
  p.radius = 0.3f;
  p.startLifetime = {0.3f, 0.55f};
  p.startSpeed = {1.2f, 3.0f};
  p.startSize = {0.1f, 0.22f};
  p.startRotation = {0, 2 * std::numbers::pi_v<float>};
  p.startColor = plat::Color::FromBytes(138, 103, 72);
  p.colorOverLifetime = {{0, plat::Color(1, 1, 1, 1)}, {0.7f, plat::Color(1, 1, 1, 1)}, {1, plat::Color(1, 1, 1, 0)}};
  p.maxParticles = 32;
  p.SetSprite(plat::Sprites::Get("rubble_chip"));
  p.SetSortingOrder(kBurstOrder);
}

// A world sprite's swatch fader as element templates author it: its renderer, timing and easing,
// and the swatch it shows from the start (applied at once).
void ReadSwatchColorFader(SwatchColorFader& fader, const plat::FieldReader& r) {
  r.ReadRef("_spriteRenderer", fader._spriteRenderer);
  r.ReadAsset("_timingData", fader._timingData);
  r.ReadAsset("_easingData", fader._easingData);
  ColorSwatch* start = nullptr;
  r.ReadAsset("_currentSwatch", start);
  if (start) fader.ApplySwatch(start);
}

// An element's sound as templates author it: one source per generated clip (its variations) on the
// same object, sent to a mixer group (effects unless named), played at a pitch in [_pitchMin, _pitchMax].
void ReadRandomSound(RandomSound& sound, const plat::FieldReader& r) {
  std::vector<std::string> clips;
  r.Read("clips", clips);
  std::string group = kSfxGroup;
  r.Read("group", group);
  float volume = 1;
  r.Read("volume", volume);
  for (const std::string& clip : clips) {
    plat::AudioSource& source = sound.object().AddComponent<plat::AudioSource>();
    source.SetClip(plat::AudioClip::Load(clip));
    source.SetOutputGroup(SoundGroup(group));
    source.SetVolume(volume);
    sound._sounds.emplace_back(&source);
  }
  r.Read("_sequence", sound._sequence);
  r.Read("_pitchMin", sound._pitchMin);
  r.Read("_pitchMax", sound._pitchMax);
}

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
  ComponentFactories::Register<SwatchColorFader>("SwatchColorFader", &ReadSwatchColorFader);
  ComponentFactories::Register<RandomSound>("RandomSound", &ReadRandomSound);
  RegisterLevelFactories();  // segments, doorways and keys
}

}  // namespace

void RegisterRoomContent(plat::Engine& engine) {
  static const bool once = [] {
    RegisterFactories();
    RegisterUiAssetTypes();  // swatches, timing and easing of the element templates
    RoomGeneratorSettings::RegisterAssetTypes();
    RoomCatalogue::RegisterTypes();
    return true;
  }();
  (void)once;
  engine.RegisterTemplate(kWallBreakBurstTemplate, &BuildWallBreakBurst);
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
