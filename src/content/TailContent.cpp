#include "content/TailContent.hpp"

#include "content/EconomyContent.hpp"
#include "content/TemplateFields.hpp"
#include "economy/PeakStat.hpp"
#include "frame/Layers.hpp"
#include "frame/PauseableParticleSystem.hpp"
#include "platform/physics/TriggerArea.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "snake/DevGrowKey.hpp"
#include "snake/HideIfNotInActiveSegment.hpp"
#include "snake/SnakeMover.hpp"
#include "snake/SnakeSkin.hpp"
#include "snake/SnakeStats.hpp"
#include "snake/SnakeTailLink.hpp"
#include "snake/SnakeTailManager.hpp"
#include "snake/SpeedGraphic.hpp"
#include "snake/Splat.hpp"
#include "world/RunTimeSorting.hpp"

namespace content {

namespace {

// Head circle 0.3 + half the box 0.4 = 0.7: below 1, so a link in the next cell never touches the
// resting head, and the contact with a link in the cell ahead starts 30 % into the move.
constexpr float kLinkBox = 0.8f;
constexpr float kLinkPictureY = 0.3f;  // the body rests a little above its cell, like the head

// Builds the four picture names from one prefix, so "tail_link" looks up tail_link_up, _down,
// _left and _right. The values are positional and must follow the order of the fields in
// AngledSprites.
AngledSprites SpriteSet(const char* prefix) {
  const std::string p = prefix;
  return {plat::Sprites::Get(p + "_up"), plat::Sprites::Get(p + "_down"), plat::Sprites::Get(p + "_left"),
          plat::Sprites::Get(p + "_right"), false};
}

// Until skins dress the snake: one default picture set for the body and one for the head.
AngledSprites DefaultBody() { return SpriteSet("tail_link"); }
// Written out instead of using SpriteSet because the upward picture is plain "snake_head", without
// the "_up" ending that SpriteSet would add.
AngledSprites DefaultHead() {
  return {plat::Sprites::Get("snake_head"), plat::Sprites::Get("snake_head_down"),
          plat::Sprites::Get("snake_head_left"), plat::Sprites::Get("snake_head_right"), false};
}

void BuildTailLink(plat::Object& root) {
  // Not tagged "Player": hazards and pickups react to the head alone. The head's layer, so whatever
  // asks for the snake's layer (pressure plates) finds the links too.
  root.SetTag("");
  plat::TriggerArea& area = root.AddComponent<plat::TriggerArea>();
  area.SetBox({kLinkBox, kLinkBox});
  plat::SortingGroup& group = root.AddComponent<plat::SortingGroup>();
  group.SetSortingLayer("Default");
  root.AddComponent<RunTimeSorting>();  // row order, every frame
  HideIfNotInActiveSegment& hide = root.AddComponent<HideIfNotInActiveSegment>();

  plat::ObjectRef shadowObject = plat::CreateObject("Shadow", &root);
  shadowObject->transform().SetLocalScale({1.0f, 0.8f, 1});
  plat::SpriteRenderer& shadow = shadowObject->AddComponent<plat::SpriteRenderer>(plat::Sprites::Get("shadow"));
  shadow.SetSortingOrder(Layers::kShadow);

  plat::ObjectRef pictureObject = plat::CreateObject("Graphic", &root);
  pictureObject->transform().SetLocalPosition({0, kLinkPictureY, 0});
  plat::SpriteRenderer& picture = pictureObject->AddComponent<plat::SpriteRenderer>();
  picture.SetSortingOrder(Layers::kPicture);
  SnakeSkin& skin = pictureObject->AddComponent<SnakeSkin>();
  skin._renderRef = plat::Ref<plat::SpriteRenderer>(&picture);
  skin.SetSkin(DefaultBody());

  // The body between this link and the piece ahead, laid every frame by the tail. It overlaps only the
  // pictures' plain edges, so it may draw over or under them.
  plat::ObjectRef jointObject = plat::CreateObject("Joint", pictureObject.get());
  plat::SpriteRenderer& joint = jointObject->AddComponent<plat::SpriteRenderer>(plat::Sprites::Get("tail_joint"));
  joint.SetSortingOrder(Layers::kPicture);

  SnakeTailLink& link = root.AddComponent<SnakeTailLink>();
  link.tailGraphic = plat::Ref<plat::SpriteRenderer>(&picture);
  link.shadowGraphic = plat::Ref<plat::SpriteRenderer>(&shadow);
  link.jointGraphic = plat::Ref<plat::SpriteRenderer>(&joint);
  link.skin = plat::Ref<SnakeSkin>(&skin);
  link.hideIfNotActive = plat::Ref<HideIfNotInActiveSegment>(&hide);
}

void BuildSplat(plat::Object& root) {
  plat::SpriteRenderer& renderer = root.AddComponent<plat::SpriteRenderer>();
  renderer.SetSortingLayer("Floor");
  renderer.SetSortingOrder(Layers::kSplat);
  Splat& splat = root.AddComponent<Splat>();
  splat.spriteRenderer = plat::Ref<plat::SpriteRenderer>(&renderer);
  for (const char* name : {"splat_a", "splat_b", "splat_c"})
    if (plat::SpritePtr s = plat::Sprites::Get(name)) splat.sprites.push_back(std::move(s));
}

void AddSpeedGraphic(plat::Object& head, SnakeStats* stats, SnakeMover& mover) {
  plat::ObjectRef glowObject = plat::CreateObject("SpeedGraphic", &head);
  plat::SpriteRenderer& glow = glowObject->AddComponent<plat::SpriteRenderer>(plat::Sprites::Get("speed_glow"));
  glow.SetSortingOrder(Layers::kSpeedGlow);
  glow.SetColor({1, 1, 1, 0});

  plat::ParticleSystem& trail = glowObject->AddComponent<plat::ParticleSystem>();
  ReadFromTemplate(trail, "particles/SpeedTrail");  // the dots stay behind the running head
  glowObject->AddComponent<PauseableParticleSystem>()._particles = plat::Ref<plat::ParticleSystem>(&trail);

  SpeedGraphic& speed = glowObject->AddComponent<SpeedGraphic>();
  speed._snakeStats = plat::Ref<SnakeStats>(stats);
  speed._snakeMover = plat::Ref<SnakeMover>(&mover);
  speed._sprite = plat::Ref<plat::SpriteRenderer>(&glow);
  speed._particles = plat::Ref<plat::ParticleSystem>(&trail);
  speed._offColor = plat::Color(1, 1, 1, 0);
  speed._onColor = plat::Color(1, 1, 1, 0.85f);
}

}  // namespace

void RegisterTailTemplates(plat::Engine& engine) {
  engine.RegisterTemplate(kTailLinkTemplate, &BuildTailLink);
  engine.RegisterTemplate(kSplatTemplate, &BuildSplat);
}

void DressSnakeHead(plat::Object& head) {
  SnakeMover* mover = head.GetComponent<SnakeMover>();
  if (!mover) return;
  mover->splatTemplate = plat::Engine::Current().LoadTemplate(kSplatTemplate);
  if (plat::SpriteRenderer* picture = mover->playerRenderer.get();
      picture && !picture->object().GetComponent<SnakeSkin>()) {
    SnakeSkin& skin = picture->object().AddComponent<SnakeSkin>();
    skin._renderRef = plat::Ref<plat::SpriteRenderer>(picture);
    skin.SetSkin(DefaultHead());
  }
  SnakeStats* stats = mover->GetSnakeStats();
  if (!stats) stats = head.GetComponent<SnakeStats>();
  // The run's score is the tail's length budget.
  if (stats && !stats->_scoreStat) stats->_scoreStat = plat::Assets::Load<PeakStat>(kScoreAsset);
  if (!head.FindChild("SpeedGraphic")) AddSpeedGraphic(head, stats, *mover);
}

plat::Object& AddSnakeTail() {
  plat::ObjectRef tail = plat::CreateObject("SnakeTailManager");
  SnakeTailManager& manager = tail->AddComponent<SnakeTailManager>();
  manager.linkTemplate = plat::Engine::Current().LoadTemplate(kTailLinkTemplate);
  tail->AddComponent<DevGrowKey>();
  if (SnakeMover* mover = plat::FindFirst<SnakeMover>()) {
    manager._snake = plat::Ref<SnakeMover>(mover);
    DressSnakeHead(mover->object());
  }
  return *tail;
}

}  // namespace content
