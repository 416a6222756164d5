/*
 * Builds an event name from the pickup and the action, then hands it to the analytics manager.
 */
#include "run/PickupAnalytics.hpp"

#include "services/analytics/AnalyticsManager.hpp"

namespace {
// Without an analytics manager the event is dropped, not kept for later.
void Track(const std::string& name) {
  if (AnalyticsManager* analytics = AnalyticsManager::script()) analytics->TrackEvent(name, 1.0f);
}
}  // namespace

std::string PickupAnalytics::EventName(const std::string& what, const char* action) {
  return "playdata:pickups:collect:" + what + ":" + action;
}

void PickupAnalytics::Appeared(const std::string& what) { Track(EventName(what, "appearances")); }

void PickupAnalytics::PickedUp(const std::string& what) { Track(EventName(what, "pickedup")); }
