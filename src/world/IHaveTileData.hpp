#pragma once
// An element that keeps its cell's tile data (tile map and neighbour flags) and its room, both set
// when the room is built, so it can redraw itself when a neighbour changes.
#include <optional>

#include "world/TileData.hpp"

class LevelSegment;

class IHaveTileData {
 public:
  virtual ~IHaveTileData() = default;
  // None once the element lost its tile (a broken wall).
  virtual const TileData* GetTileData() const = 0;
  virtual void SetTileData(std::optional<TileData> tileData) = 0;
  virtual LevelSegment* GetLevelSegment() const = 0;
  virtual void SetLevelSegment(LevelSegment* segment) = 0;
  virtual void UpdateSurroundingTileData() = 0;
};
