#pragma once
// The settings of one room type (a data asset, one per type, loaded by name such as
// "RegularRoomSettings"): the tile types that tie colours to element templates, the wall face, the
// ledges in front of doors, the revive marker and the screen colour of the type. tileTypes[1] is the
// wall: play-time code takes the wall template and tile map from there.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Assets.h"
#include "world/TileType.hpp"

class RoomGeneratorSettings : public plat::DataAsset {
 public:
  static constexpr std::size_t kWallIndex = 1;

  std::string wallSide;  // template of the wall front face with its shadows
  std::vector<TileType> tileTypes;
  std::string leftLedgeTemplate, rightLedgeTemplate, topLedgeTemplate, bottomLedgeTemplate;
  std::string reviveGroundElementTemplate;

  // The colour swatch the background fades to while this room type is active (loaded on first use;
  // none when unset or missing).
  plat::DataAsset* GetBackgroundColor() const;
  const std::string& GetBackgroundColorName() const { return _backgroundColor; }
  void SetBackgroundColorName(std::string name) { _backgroundColor = std::move(name); }

  // The wall type, or none when fewer than two types are authored.
  const TileType* GetWallTileType() const { return tileTypes.size() > kWallIndex ? &tileTypes[kWallIndex] : nullptr; }

  void ReadFields(const plat::FieldReader& r) override;

  // Registers "RoomGeneratorSettings" and "TileMap" with the data assets (the game and the room
  // builder both load them).
  static void RegisterAssetTypes();

 private:
  std::string _backgroundColor;
};
