#pragma once
// "+n" on an egg's result: the gems a skin part already owned is worth instead, a fifth of its
// price (rounded down).
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

class RepeatPurchase;
namespace plat {
class Text;
}

class DuplicateGemAmount : public plat::Component {
 public:
  plat::Ref<plat::Text> _text;  // found on its object if not set

  void OnCreate() override;
  // With the skin part's purchase; a part that has none is worth nothing shown (empty text).
  void UpdateText(RepeatPurchase* purchase);
  static int DuplicateValue(int cost);
};
