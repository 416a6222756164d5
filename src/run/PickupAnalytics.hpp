#pragma once
// The analytics events of pickups: "playdata:pickups:collect:" + what + ":appearances" when one
// appears in a room and ":pickedup" when the snake takes it, each with the value 1.
#include <string>

class PickupAnalytics {
 public:
  static void Appeared(const std::string& what);
  static void PickedUp(const std::string& what);
  static std::string EventName(const std::string& what, const char* action);
};
