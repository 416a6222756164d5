/*
 * Grows the snake on pickup and reports the token's appearance and collection to analytics.
 */
#include "run/GrowToken.hpp"

#include "run/PickupAnalytics.hpp"
#include "run/TopUI.hpp"
#include "snake/SnakeMover.hpp"

void GrowToken::OnStart() { PickupAnalytics::Appeared(kAnalyticsId); }

void GrowToken::CharacterHit(SnakeMover& snake) {
  // A further touch of a collected token must not report a second pickup.
  if (IsCollected()) return;
  PickupAnalytics::PickedUp(kAnalyticsId);
  CollectibleObject::CharacterHit(snake);
}

void GrowToken::CollectReward() {
  if (SnakeMover* snake = Collector()) snake->Grow(kGrowth);
  // Its "+10" rises where it lay, in the colour of its burst.
  if (TopUI* top = TopUI::script()) top->ShowPickupCount(transform().position(), kGrowth, _particleColor);
  // Raised even when there is no collector to grow.
  OnCollected.Raise(this);
}
