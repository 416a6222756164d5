/*
 * Breaks the wall under a crushing snake and repairs the look of the walls around it. Missing tile
 * data is the sign of a broken wall: the wall drops its own, then tells its former neighbours,
 * which check for that sign and clear their flags. Cells are resolved through the segment's
 * registry, then the room's element list, then the sibling objects.
 */
#include "world/UnstableWallElement.hpp"

#include "frame/Trace.hpp"
#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "snake/SnakeMover.hpp"
#include "world/RoomGenerator.hpp"
#include "world/TileMap.hpp"

void UnstableWallElement::CharacterHit(SnakeMover& snake) {
  // Tested before the hit flag, so a snake that is not crushing dies even on a wall already
  // broken.
  if (!snake.IsCrusher()) {
    snake.Die(this);
    return;
  }
  if (hit) return;
  Destroyed();
  if (particleTemplate) plat::Spawn(particleTemplate, transform().position(), {}, &object());
  hit = true;
}

void UnstableWallElement::Destroyed() {
  // The cells are copied out first, as they can no longer be worked out once the tile data is
  // gone.
  std::vector<plat::Vec2> neighbours;
  if (_tileData) neighbours = _tileData->GetSurroundingTilePositions();
  // Must come before the neighbours are told: they clear a flag only when this wall has no tile
  // data. If walls at (1, 3), (2, 3) and (3, 3) form a row and the middle one breaks, the left one
  // loses its R flag and the right one its L flag.
  _tileData.reset();
  UpdateSurroundingTiles(neighbours);
  if (plat::SpriteRenderer* r = _spriteRenderer.get()) r->SetEnabled(false);
  PlayHitSound();
  if (plat::Object* debris = _debris.get()) debris->SetActive(true);
  Trace::Write("OnWallBroken", {{"cell", Trace::Cell(xPos, yPos)}});
}

void UnstableWallElement::UpdateSurroundingTiles(const std::vector<plat::Vec2>& surroundingTilePositions) {
  for (plat::Vec2 cell : surroundingTilePositions)
    if (auto* tiles = dynamic_cast<IHaveTileData*>(FindElementAt(cell))) tiles->UpdateSurroundingTileData();
}

void UnstableWallElement::UpdateSurroundingTileData() {
  if (!_tileData) return;
  // The loop runs over a returned list of cells, so clearing flags inside it does not disturb the
  // walk.
  for (plat::Vec2 cell : _tileData->GetSurroundingTilePositions()) {
    auto* neighbour = dynamic_cast<IHaveTileData*>(FindElementAt(cell));
    // A cell where no element with tile data support is found keeps its flag, as nothing there
    // shows a break.
    if (!neighbour) continue;
    // Flags are only ever cleared: a broken neighbour never comes back.
    if (!neighbour->GetTileData()) _tileData->UpdateSurroundingTileData(cell, false);
  }
  // The sprite is drawn again even if no flag changed; without a sprite for the pattern the old
  // one stays.
  if (const TileMap* map = _tileData->tileMap)
    if (plat::SpritePtr sprite = map->GetTileMapGraphic(_tileData->surroundingTileData)) SetSprite(std::move(sprite));
}

LevelElement* UnstableWallElement::FindElementAt(plat::Vec2 cell) const {
  LevelSegment* segment = _levelSegment.get();
  if (segment)
    if (LevelElement* registered = segment->GetElement(cell)) return registered;
  // Before the first visit the registry is empty: the room's element list holds the same cells. Only
  // that list counts, as objects lying on a cell (keys, tokens) are elements too.
  if (const RoomGenerator* room = object().GetComponentInParent<RoomGenerator>()) {
    for (const plat::Ref<LevelElement>& e : room->GetLevelElements())
      if (e && e.get() != this && e->GetGridPosition() == cell) return e.get();
    // Inside a generated room the search ends here and does not fall through to the siblings.
    return nullptr;
  }
  // A room put together by hand: its elements are this element's siblings.
  const plat::Object* parent = object().parent();
  if (!parent) return nullptr;
  for (const auto& child : parent->children())
    if (auto* e = child->GetComponent<LevelElement>(); e && e != this && e->GetGridPosition() == cell) return e;
  return nullptr;
}

void UnstableWallElement::SetLevelSegment(LevelSegment* segment) { _levelSegment = plat::Ref<LevelSegment>(segment); }

void UnstableWallElement::SetSprite(plat::SpritePtr sprite) {
  if (plat::SpriteRenderer* r = _spriteRenderer.get()) r->SetSprite(std::move(sprite));
}

void UnstableWallElement::ReadFields(const plat::FieldReader& r) {
  HitableElement::ReadFields(r);
  std::string burst;
  r.Read("particleTemplate", burst);
  if (!burst.empty()) particleTemplate = plat::Engine::Current().LoadTemplate(burst);
  r.ReadRef("_spriteRenderer", _spriteRenderer);
  r.ReadRef("_debris", _debris);
  if (const nlohmann::json* t = r.Raw("_tileData")) _tileData = TileData::FromFields(r.Nested(*t, "_tileData"));
  r.ReadRef("_levelSegment", _levelSegment);
}
