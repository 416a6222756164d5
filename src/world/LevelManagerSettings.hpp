#pragma once
// How far apart rooms sit on the map (a data asset, "level/LevelManagerSettings").
#include "platform/scene/Assets.h"

class LevelManagerSettings : public plat::DataAsset {
 public:
  int levelSpacing = 40;  // world units (grid cells) between neighbouring rooms

  // levelSpacing (at least 1: rooms must not overlap).
  void ReadFields(const plat::FieldReader& r) override;
};
