#pragma once
// Whether the device can reach a network: 0 not reachable, 1 through mobile data, 2 through a local
// network. Readable at any time, from the main thread.
//
// On the desktop the answer is a heuristic over the network interfaces: 2 while any interface other
// than loopback is up and has an address, else 0. It never sends anything, so asking costs nothing
// and reveals nothing. A setting (the command line, a test) can pin the answer.
#include <optional>

namespace plat {

inline constexpr int kNotReachable = 0;
inline constexpr int kReachableViaCarrierDataNetwork = 1;
inline constexpr int kReachableViaLocalAreaNetwork = 2;

// The override when one is set, else what the device reports.
int Reachability();
// What the device reports, ignoring any override.
int DeviceReachability();
// Pins Reachability() to `value` (clamped to 0..2); none goes back to the device's answer.
void SetReachabilityOverride(std::optional<int> value);
std::optional<int> ReachabilityOverride();

// Pins the answer for as long as it lives, then restores the previous override (tests).
class ScopedReachability {
 public:
  explicit ScopedReachability(int value) : previous_(ReachabilityOverride()) { SetReachabilityOverride(value); }
  ~ScopedReachability() { SetReachabilityOverride(previous_); }
  ScopedReachability(const ScopedReachability&) = delete;
  ScopedReachability& operator=(const ScopedReachability&) = delete;
  void Set(int value) { SetReachabilityOverride(value); }

 private:
  std::optional<int> previous_;
};

}  // namespace plat
