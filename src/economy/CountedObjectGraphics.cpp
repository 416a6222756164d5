/*
 * Loads one counted object's icons by sprite name and picks among them by size.
 */
#include "economy/CountedObjectGraphics.hpp"

#include <initializer_list>
#include <utility>

#include "economy/CountedObject.hpp"
#include "platform/render/Sprites.h"

plat::SpritePtr CountedObjectGraphics::GetSizedIcon(IconSizes iconSize) const {
  switch (iconSize) {
    case IconSizes::icon40:
      return icon40;
    case IconSizes::icon80:
      return icon80;
    case IconSizes::icon160:
      return icon160;
  }
  // Reached by a value without a case above, such as one cast from an integer.
  return nullptr;
}

void CountedObjectGraphics::ReadFields(const plat::FieldReader& r) {
  r.ReadAsset("countedObject", countedObject);
  // Each pair ties a field name to the member it fills, so the three icons share one path. An
  // empty name leaves the icon unchanged without an error; a name that matches no sprite is
  // reported.
  for (auto [field, icon] :
       {std::pair{"icon40", &icon40}, std::pair{"icon80", &icon80}, std::pair{"icon160", &icon160}}) {
    std::string spriteName;
    r.Read(field, spriteName);
    if (spriteName.empty()) continue;
    *icon = plat::Sprites::Get(spriteName);
    if (!*icon) r.Error(field, "names no sprite");
  }
  r.Read("iconColor", iconColor);
}
