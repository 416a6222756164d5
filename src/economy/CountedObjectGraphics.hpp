#pragma once
// How a counted object looks: its icon in three sizes and its colour.
#include <string>

#include "economy/IconSizes.hpp"
#include "platform/core/Math.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Assets.h"

class CountedObject;

class CountedObjectGraphics : public plat::DataAsset {
 public:
  CountedObject* countedObject = nullptr;
  plat::SpritePtr icon40;
  plat::SpritePtr icon80;
  plat::SpritePtr icon160;
  plat::Color iconColor{1, 1, 1, 1};

  // The icon of that size; none for any other value.
  plat::SpritePtr GetSizedIcon(IconSizes iconSize) const;

  // Icons are sprite names of the art generator's sheet.
  void ReadFields(const plat::FieldReader& r) override;
};
