/*
 * Reports a token to analytics when it appears and when it is hit, and grows the collecting snake
 * as the reward. A hit after collection stops before the report, so it isn't counted again.
 */
#include "run/GrowToken.hpp"

#include "run/PickupAnalytics.hpp"
#include "snake/SnakeMover.hpp"

void GrowToken::OnStart() { PickupAnalytics::Appeared(kAnalyticsId); }

void GrowToken::CharacterHit(SnakeMover& snake) {
  if (IsCollected()) return;
  PickupAnalytics::PickedUp(kAnalyticsId);
  CollectibleObject::CharacterHit(snake);
}

void GrowToken::CollectReward() {
  if (SnakeMover* snake = Collector()) snake->Grow(kGrowth);
  OnCollected.Raise(this);
}
