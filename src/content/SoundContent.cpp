/*
 * Builds the game's sound objects in code and connects their components to each other and to
 * loaded assets. The template builders run for each copy the engine makes, while AddSound
 * assembles the scene's part at once: controller, music, room cues and score tick. Every source is
 * created by AddSource, which loads the clip and asks SoundGroup for the mixer group, so routing
 * is decided in one place. Components then hold references to sources and sounds on objects built
 * just before, which is why each helper returns what it made.
 */
#include "content/SoundContent.hpp"

#include <vector>

#include "content/EconomyContent.hpp"
#include "economy/PeakStat.hpp"
#include "frame/PauseableSound.hpp"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "presentation/AudioGroupState.hpp"
#include "presentation/AudioMixerAsset.hpp"
#include "presentation/ButtonSound.hpp"
#include "presentation/LevelSounds.hpp"
#include "presentation/RandomSound.hpp"
#include "presentation/ScoreSound.hpp"
#include "presentation/SoundController.hpp"
#include "presentation/SoundFader.hpp"
#include "presentation/SoundManager.hpp"
#include "presentation/SoundSwitcher.hpp"
#include "world/DoorwayCues.hpp"
#include "world/RoomGeneratorSettings.hpp"

namespace content {

namespace {

// Every room kind the game may ship; the ones without settings yet are left out.
constexpr const char* kRoomKinds[] = {"RegularRoomSettings", "RewardRoomSettings", "ShopRoomSettings",
                                      "PuzzleRoomSettings", "PylonRoomSettings"};

// Looks a mixer state up by its asset name; a state that does not load is null and is stored that
// way by the callers.
const AudioGroupState* State(const char* name) { return plat::Assets::Load<AudioGroupState>(name); }

// The source belongs to `o`; callers keep the returned reference only to wrap it in a Ref for the
// component that plays it.
plat::AudioSource& AddSource(plat::Object& o, const char* clip, std::string_view group) {
  plat::AudioSource& source = o.AddComponent<plat::AudioSource>();
  source.SetClip(plat::AudioClip::Load(clip));
  source.SetOutputGroup(SoundGroup(group));
  return source;
}

void BuildSoundManager(plat::Object& root) {
  SoundManager& manager = root.AddComponent<SoundManager>();
  // Without the mixer asset audioMixer keeps its default, and the four states below are still
  // assigned. The pointer leads into the asset itself, so the asset has to outlive the manager.
  if (AudioMixerAsset* mixer = plat::Assets::Load<AudioMixerAsset>(kAudioMixerAsset))
    manager.audioMixer = &mixer->mixer();
  manager._soundOnAudioGroupState = State(kSoundOnState);
  manager._soundOffAudioGroupState = State(kSoundOffState);
  manager._musicOnAudioGroupState = State(kMusicOnState);
  manager._musicOffAudioGroupState = State(kMusicOffState);
}

// The source and the ButtonSound sit on the same root, so one template copy is a complete sound.
// Equal bounds, as the "no" button passes (1 and 1), leave a single pitch, while 0.95 to 1.05 lets
// the "yes" click vary by 5 % either way.
void BuildButtonSound(plat::Object& root, const char* clip, float minPitch, float maxPitch) {
  ButtonSound& sound = root.AddComponent<ButtonSound>();
  sound._audioSource = plat::Ref<plat::AudioSource>(&AddSource(root, clip, kUiGroup));
  sound.minPitch = minPitch;
  sound.maxPitch = maxPitch;
}

// The three layers share tempo, key and length (16 s), so any of them joins the others on the beat.
void AddMusic(plat::Object& root) {
  plat::ObjectRef music = plat::CreateObject("Music", &root);
  SoundSwitcher& switcher = music->AddComponent<SoundSwitcher>();
  // The same score asset that AddSound gives to ScoreSound, so the music and the tick follow one
  // stat.
  switcher._highscore = plat::Assets::Load<PeakStat>(kScoreAsset);

  // Collected once and shared by all three layers. A kind whose settings do not load is skipped,
  // so the list holds no null pointers, but it can be empty.
  std::vector<const RoomGeneratorSettings*> kinds;
  for (const char* name : kRoomKinds)
    if (const auto* kind = plat::Assets::Load<RoomGeneratorSettings>(name)) kinds.push_back(kind);

  const struct {
    const char* name;
    const char* clip;
    int minScore;
    bool cursed;
    float fadeInTime;
  } layers[] = {
      {"MusicBase", "music_base", 0, false, 1.0f},
      {"MusicMelody", "music_melody", 10, false, 2.0f},  // the tune joins once the run has 10 points
      {"MusicCurse", "music_curse", 0, true, 1.0f},
  };
  // Each layer gets its own child with its own source and fader, so one can fade without touching
  // the others.
  for (const auto& layer : layers) {
    plat::ObjectRef o = plat::CreateObject(layer.name, music.get());
    plat::AudioSource& source = AddSource(*o, layer.clip, kMusicGroup);
    source.SetLoop(true);
    SoundFader& fader = o->AddComponent<SoundFader>();
    fader._source = plat::Ref<plat::AudioSource>(&source);
    SoundSwitcher::Item item;
    // Copied rather than moved, because the next layer needs the same list.
    item.useForRoomGeneratorSettings = kinds;
    item.minScore = layer.minScore;
    item.soundFader = plat::Ref<SoundFader>(&fader);
    item.cursedMode = layer.cursed;
    item.highscore = SoundSwitcher::HighscoreMode::Ignore;
    item.fadeInTime = layer.fadeInTime;
    switcher._items.push_back(std::move(item));
  }
}

}  // namespace

// The builders capture nothing: the clip and pitch range are constants written into each one, and
// the root arrives with each copy.
void RegisterSoundTemplates(plat::Engine& engine) {
  engine.RegisterTemplate("SoundManager", &BuildSoundManager);
  engine.RegisterTemplate(kButtonYesSoundTemplate,
                          [](plat::Object& root) { BuildButtonSound(root, "button", 0.95f, 1.05f); });
  engine.RegisterTemplate(kButtonNoSoundTemplate,
                          [](plat::Object& root) { BuildButtonSound(root, "button_no", 1.0f, 1.0f); });
}

// Finds the mixer by name on each call, so no sound has to be built after some set-up step. A
// missing mixer is not an error here: the empty reference still lets the source be built.
plat::MixerGroupRef SoundGroup(std::string_view group) {
  const AudioMixerAsset* mixer = plat::Assets::Load<AudioMixerAsset>(kAudioMixerAsset);
  return mixer ? mixer->FindGroup(group) : plat::MixerGroupRef();
}

// The RandomSound gets a list of one source, so the variety between plays can come only from the
// pitch range; with the default bounds of 1 there is none.
RandomSound& AddRandomSound(plat::Object& parent, const char* name, const char* clip, std::string_view group,
                            float pitchMin, float pitchMax) {
  plat::ObjectRef o = plat::CreateObject(name, &parent);
  RandomSound& sound = o->AddComponent<RandomSound>();
  plat::AudioSource& source = AddSource(*o, clip, group);
  sound._sounds.push_back(plat::Ref<plat::AudioSource>(&source));
  // A cue of the game world: the freeze holds it where it is (music and interface sounds go on).
  o->AddComponent<PauseableSound>()._sound = plat::Ref<plat::AudioSource>(&source);
  sound._pitchMin = pitchMin;
  sound._pitchMax = pitchMax;
  return sound;
}

void AddSound(plat::Object& root) {
  plat::ObjectRef controller = plat::CreateObject("SoundController", &root);
  controller->AddComponent<SoundController>()._ambientState = State(kGameAmbientState);

  AddMusic(root);

  plat::ObjectRef cues = plat::CreateObject("LevelSounds", &root);
  LevelSounds& level = cues->AddComponent<LevelSounds>();
  level.clearedSound = plat::Ref<RandomSound>(&AddRandomSound(*cues, "Cleared", "room_cleared", kSfxGroup));
  // A door sliding open, and the same slide deeper as the snake passes through a doorway.
  level.openedSound = plat::Ref<RandomSound>(&AddRandomSound(*cues, "Opened", "door", kSfxGroup, 0.95f, 1.05f));
  // Same clip as "Opened", told apart by pitch alone: 0.7 to 0.75 lies wholly below 0.95 to 1.05,
  // so the two ranges must stay separate.
  level.leftSound = plat::Ref<RandomSound>(&AddRandomSound(*cues, "Left", "door", kSfxGroup, 0.7f, 0.75f));
  // It hears the rooms for them (the sounds know nothing of rooms).
  cues->AddComponent<DoorwayCues>();

  plat::ObjectRef tick = plat::CreateObject("ScoreSound", &root);
  ScoreSound& score = tick->AddComponent<ScoreSound>();
  score._scoreStat = plat::Assets::Load<PeakStat>(kScoreAsset);
  score._changeSound = plat::Ref<RandomSound>(&AddRandomSound(*tick, "Tick", "score", kSfxGroup));
}

}  // namespace content
