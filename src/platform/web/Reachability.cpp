/*
 * Reports whether the device seems to have a network, from its interface list or from an override
 * that replaces the answer. No traffic is sent, so a positive result means an interface is up, not
 * that a server answers.
 */
#include "platform/web/Reachability.h"

#include <algorithm>

#if defined(__unix__) || defined(__APPLE__)
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#define DOORSNAKE_HAS_GETIFADDRS 1
#endif

namespace plat {

namespace {

std::optional<int>& Override() {
  static std::optional<int> value;
  return value;
}

}  // namespace

int DeviceReachability() {
#if defined(DOORSNAKE_HAS_GETIFADDRS)
  ifaddrs* list = nullptr;
  // A failed query counts as not reachable, and there is no list to free.
  if (getifaddrs(&list) != 0) return kNotReachable;
  bool up = false;
  for (const ifaddrs* i = list; i && !up; i = i->ifa_next) {
    // getifaddrs may list an interface without an address.
    if (!i->ifa_addr) continue;
    const int family = i->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    const unsigned flags = i->ifa_flags;
    // Loopback is excluded because it is up even on a device that is offline. The loop stops at
    // the first match.
    up = (flags & IFF_UP) && !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return up ? kReachableViaLocalAreaNetwork : kNotReachable;
#else
  // No interface list on this platform yet: say reachable rather than lock every online button.
  return kReachableViaLocalAreaNetwork;
#endif
}

int Reachability() {
  if (const std::optional<int>& o = Override()) return *o;
  return DeviceReachability();
}

void SetReachabilityOverride(std::optional<int> value) {
  // Out-of-range values are clamped to the nearest constant; an empty value removes the override
  // and restores the device's own answer.
  if (value) value = std::clamp(*value, kNotReachable, kReachableViaLocalAreaNetwork);
  Override() = value;
}

std::optional<int> ReachabilityOverride() { return Override(); }

}  // namespace plat
