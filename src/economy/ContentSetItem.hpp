#pragma once
// One line of a reward bundle: a range of amounts to draw and what they are paid in. Random
// ranges are half-open, [a, b), and give a when a equals b.
#include <vector>

#include "economy/ContentItem.hpp"
#include "platform/render/Sprite.h"

namespace plat {
class FieldReader;
}

class ContentSetItem {
 public:
  virtual ~ContentSetItem() = default;

  int minGiven = 0;
  int maxGiven = 0;

  // Virtual operations, in slot order.
  virtual std::vector<ContentItem> GetContentItems() = 0;
  virtual plat::SpritePtr GetIcon() = 0;

  virtual void ReadFields(const plat::FieldReader& r);
};
