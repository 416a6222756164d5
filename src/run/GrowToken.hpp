#pragma once
// A token that makes the snake ten links longer (and scores ten).
#include "platform/core/Event.h"
#include "run/CollectibleObject.hpp"

class GrowToken : public CollectibleObject {
 public:
  static constexpr int kGrowth = 10;
  static constexpr const char* kAnalyticsId = "growtoken";

  plat::Event<GrowToken*> OnCollected;

  // Reports that a token appeared.
  void OnStart() override;
  void CharacterHit(SnakeMover& snake) override;

 protected:
  void CollectReward() override;
};
