/*
 * Fills two kinds of room parts from template fields and places the first room. The readers turn
 * authored values into component state: a swatch is applied to its fader, and each clip name
 * becomes an audio source on the sound's object. AddStartRoom goes from catalogue to room data to
 * template path to spawned object, and returns null at the first of these that is missing.
 */
#include "content/RoomContent.hpp"

#include <string>
#include <vector>

#include "content/SoundContent.hpp"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "presentation/RandomSound.hpp"
#include "ui/AnimationEasingData.hpp"
#include "ui/AnimationTimingData.hpp"
#include "ui/ColorSwatch.hpp"
#include "ui/SwatchColorFader.hpp"
#include "world/RoomCatalogue.hpp"
#include "world/RoomData.hpp"

namespace content {

void ReadSwatchColorFader(SwatchColorFader& fader, const plat::FieldReader& r) {
  r.ReadRef("_spriteRenderer", fader._spriteRenderer);
  r.ReadAsset("_timingData", fader._timingData);
  r.ReadAsset("_easingData", fader._easingData);
  // The swatch is read into a local because it has to go through ApplySwatch. That call comes
  // after the renderer has been read, so the fader already has something to colour.
  ColorSwatch* start = nullptr;
  r.ReadAsset("_currentSwatch", start);
  if (start) fader.ApplySwatch(start);
}

void ReadRandomSound(RandomSound& sound, const plat::FieldReader& r) {
  std::vector<std::string> clips;
  r.Read("clips", clips);
  // The values set before each read are the defaults for templates that leave the field out: the
  // effects group and full volume.
  std::string group = kSfxGroup;
  r.Read("group", group);
  float volume = 1;
  r.Read("volume", volume);
  // Three clip names give three sources and three entries in _sounds, all with the same group and
  // volume; an empty list gives none. The entries are appended, so a sound should be read only
  // once.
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

plat::Object* AddStartRoom() {
  plat::Engine& engine = plat::Engine::Current();
  RoomCatalogue* catalogue = plat::Assets::Load<RoomCatalogue>(RoomCatalogue::kDefaultPath);
  // The order of the tests matters: front() may not be called on an empty list. Only the first
  // start segment is considered, even when the catalogue lists more.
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
