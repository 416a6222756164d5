#pragma once
// Watches the device's network reachability (0 none, 1 mobile data, 2 local network) once a real
// second and announces changes: onConnectionChange, then onConnected (any reachable status) or
// onDisconnected. The status starts as not reachable, so a device that is offline at start raises
// nothing, and one that is online raises onConnectionChange and onConnected at the first read, one
// second after initialisation. Buttons that need the internet read IsConnected() at start anyway.
#include "frame/ManagerInstance.hpp"
#include "platform/core/Event.h"
#include "platform/scene/Calls.h"

class InternetConnectionManager : public ManagerInstance<InternetConnectionManager> {
 public:
  static constexpr double POLL_INTERVAL = 1.0;  // real seconds

  plat::Event<> onConnectionChange;
  plat::Event<> onConnected;
  plat::Event<> onDisconnected;
  int _currStatus = 0;

  // Starts the polling (once).
  void InitManager() override;
  void OnDestroy() override;

  bool IsConnected() const { return _currStatus != 0; }
  int GetCurrentStatus() const { return _currStatus; }
  // One read of the reachability, announcing a change; the poll calls it every second.
  void CheckReachability();

 private:
  plat::CallHandle _poll;
};
