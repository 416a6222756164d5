#pragma once
// A cracked wall. A crushing snake breaks through it once; any other snake dies on it, broken or not.
// Breaking it tells its same-tile neighbours, which drop their flag toward it and take the tile-map
// sprite of their new pattern, so the slab around the hole looks whole.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "snake/HitableElement.hpp"
#include "world/IHaveReplaceableSprite.hpp"
#include "world/IHaveTileData.hpp"
#include "world/LevelSegment.hpp"
#include "world/TileData.hpp"

class UnstableWallElement : public HitableElement, public IHaveReplaceableSprite, public IHaveTileData {
 public:
  plat::TemplateRef particleTemplate;  // the burst shown when it breaks
  plat::Ref<plat::SpriteRenderer> _spriteRenderer;
  plat::ObjectRef _debris;  // shown when it breaks, inactive before
  std::optional<TileData> _tileData;

  void CharacterHit(SnakeMover& snake) override;
  void Destroyed();
  // Each element at those cells of the room that keeps tile data redraws itself.
  void UpdateSurroundingTiles(const std::vector<plat::Vec2>& surroundingTilePositions);

  void SetSprite(plat::SpritePtr sprite) override;
  const TileData* GetTileData() const override { return _tileData ? &*_tileData : nullptr; }
  void SetTileData(std::optional<TileData> tileData) override { _tileData = std::move(tileData); }
  LevelSegment* GetLevelSegment() const override { return _levelSegment.get(); }
  void SetLevelSegment(LevelSegment* segment) override;
  // Clears the flags toward broken neighbours and takes the tile-map sprite of the new pattern. A
  // broken wall (no tile data) does nothing; a tile type without a tile map keeps its sprite.
  void UpdateSurroundingTileData() override;

  // The element of this room at a room cell, or none: the segment's registry, and before the room's
  // first visit fills it, the room's element list (this element's siblings in a room without one).
  virtual LevelElement* FindElementAt(plat::Vec2 cell) const;

  // particleTemplate (template name), _spriteRenderer {"ref"}, _debris {"ref"}, _tileData,
  // _levelSegment {"ref"}.
  void ReadFields(const plat::FieldReader& r) override;

 private:
  plat::Ref<LevelSegment> _levelSegment;
};
