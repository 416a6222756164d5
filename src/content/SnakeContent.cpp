/*
 * Assembles the player's snake head and lays the tiled floor. The head object carries the trigger
 * area, sorting, sounds, statistics and movement, while the shadow, picture and death particles
 * are children with transforms of their own. SnakeMover is added after the parts it refers to,
 * since it is handed references to the finished objects. The floor is independent of the head: a
 * checkerboard centred on the origin.
 */
#include "content/SnakeContent.hpp"

#include "content/SoundContent.hpp"
#include "content/TemplateFields.hpp"
#include "frame/Layers.hpp"
#include "frame/PauseableParticleSystem.hpp"
#include "frame/PauseableSound.hpp"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/TriggerArea.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "presentation/RandomSound.hpp"
#include "snake/SnakeMover.hpp"
#include "snake/SnakeStats.hpp"
#include "ui/AnimationTimingData.hpp"
#include "world/RunTimeSorting.hpp"

namespace content {

namespace {
// Contact starts when the centres are 0.3 + 0.4 = 0.7 apart. On a move of one unit towards an
// element that is after 1 - 0.7 = 0.3 of the way; a larger radius would make the head touch
// earlier.
constexpr float kHeadRadius = 0.3f;    // with element boxes of half size 0.4: contact 30 % into a move
constexpr float kHeadPictureY = 0.3f;  // the picture rests a little above the cell (the revive lifts it)
constexpr int kHeadSortingOffset = 5;
}  // namespace

plat::Object& AddSnakeHead() {
  plat::ObjectRef head = plat::CreateObject("Snake");
  head->SetTag("Player");
  plat::TriggerArea& area = head->AddComponent<plat::TriggerArea>();
  area.SetCircle(kHeadRadius);
  // The head sorts by its row like the room's elements, a little in front of anything on the same row.
  head->AddComponent<plat::SortingGroup>();
  head->AddComponent<RunTimeSorting>().extraOffset = kHeadSortingOffset;

  plat::ObjectRef shadowObject = plat::CreateObject("Shadow", head.get());
  // Wider than it is high, so the shadow looks as if it lies flat on the ground.
  shadowObject->transform().SetLocalScale({1.1f, 0.9f, 1});
  plat::SpriteRenderer& shadow = shadowObject->AddComponent<plat::SpriteRenderer>(plat::Sprites::Get("shadow"));
  shadow.SetSortingOrder(Layers::kShadow);

  plat::ObjectRef pictureObject = plat::CreateObject("Head", head.get());
  // Only the picture is raised. The trigger circle and the shadow stay on the cell's centre, so
  // the lift does not change when the head touches something.
  pictureObject->transform().SetLocalPosition({0, kHeadPictureY, 0});
  plat::SpriteRenderer& picture = pictureObject->AddComponent<plat::SpriteRenderer>(plat::Sprites::Get("snake_head"));
  picture.SetSortingOrder(Layers::kPicture);

  plat::AudioSource& speedSound = head->AddComponent<plat::AudioSource>();
  speedSound.SetClip(plat::AudioClip::Load("run"));
  speedSound.SetOutputGroup(SoundGroup(kSfxGroup));
  speedSound.SetVolume(0.6f);  // the running volume: the stats keep it and start the loop silent
  // The clip starts with the head and keeps looping, which leaves the volume as the means to make
  // it heard or silent.
  speedSound.SetLoop(true);
  speedSound.SetPlayOnEnable(true);
  // One source is shared: the pause component holds it during a freeze, and the statistics below
  // refer to the same one.
  head->AddComponent<PauseableSound>()._sound = plat::Ref<plat::AudioSource>(&speedSound);

  SnakeStats& stats = head->AddComponent<SnakeStats>();
  stats._startLength = 2;
  stats._fastSpeedModifier = 2;
  stats._extraSegments = 0;
  stats.speedSound = plat::Ref<plat::AudioSource>(&speedSound);

  // A burst of green bits where the head dies.
  plat::ObjectRef burstObject = plat::CreateObject("DeathParticles", head.get());
  plat::ParticleSystem& burst = burstObject->AddComponent<plat::ParticleSystem>();
  ReadFromTemplate(burst, "particles/DeathBurst");
  // The pause component and the mover refer to the same burst, so a freeze also stops the bits of
  // a death in progress.
  burstObject->AddComponent<PauseableParticleSystem>()._particles = plat::Ref<plat::ParticleSystem>(&burst);

  SnakeMover& mover = head->AddComponent<SnakeMover>();
  mover._deathParticles = plat::Ref<plat::ParticleSystem>(&burst);
  mover.pauseResumeAnimationTiming = plat::Assets::Load<AnimationTimingData>("ui/timing/TimingPauseResume");
  mover._snakeStats = plat::Ref<SnakeStats>(&stats);
  mover.playerRenderer = plat::Ref<plat::SpriteRenderer>(&picture);
  mover.shadowRenderer = plat::Ref<plat::SpriteRenderer>(&shadow);
  // The pitch varies by up to 6 % either way, so quick successive turns do not sound identical;
  // the death sound below varies by 3 %.
  mover.soundDirectionChange =
      plat::Ref<RandomSound>(&AddRandomSound(*head, "TurnSound", "turn", kSfxGroup, 0.94f, 1.06f));
  mover.deathSound = plat::Ref<RandomSound>(&AddRandomSound(*head, "DeathSound", "death", kSfxGroup, 0.97f, 1.03f));
  return *head;
}

// Lays (2 * halfSize + 1) squared tiles, one unit apart: a halfSize of 5 gives 11 x 11 = 121 tiles
// from -5 to 5. Zero gives a single tile, and a negative value leaves the floor object empty.
void AddFloorGrid(int halfSize) {
  plat::ObjectRef floor = plat::CreateObject("Floor");
  // The sprite is fetched once and used for all the tiles; only the tint differs between them.
  plat::SpritePtr tile = plat::Sprites::Get("floor_tile");
  const plat::Color light = plat::Color::FromBytes(0x3A, 0x46, 0x63);
  const plat::Color dark = plat::Color::FromBytes(0x34, 0x3F, 0x5A);
  for (int y = -halfSize; y <= halfSize; ++y)
    for (int x = -halfSize; x <= halfSize; ++x) {
      // Tiles are children of the floor, so their positions are relative to it and moving the
      // floor moves them all.
      plat::ObjectRef cell = plat::CreateObject("Tile", floor.get());
      cell->transform().SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
      plat::SpriteRenderer& r = cell->AddComponent<plat::SpriteRenderer>(tile);
      r.SetSortingLayer("Floor");
      // The lowest bit of x + y alternates between neighbours, and this holds for negative sums
      // too: (0, 0) gives 0 and is light, while (-3, 2) gives -1, whose lowest bit is 1, and is
      // dark.
      r.SetColor(((x + y) & 1) ? dark : light);
    }
}

}  // namespace content
