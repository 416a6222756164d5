#pragma once
// A button that works only while the device is online: the internet connection manager's events
// enable and disable it, and a click while offline shows the "no internet" toast instead. ForceOnline()
// makes it clickable whatever the connection says (until DisableForceOnline()).
#include "ui/UIButton.hpp"

class UIButtonWithInternetConnection : public UIButton {
 public:
  bool _forceOnline = false;

  void OnStart() override;
  void OnDestroy() override;
  bool CanClick() override;

  // OnConnected() when the manager reports a connection, else OnDisconnected().
  void CheckConnection();
  void ForceOnline();
  void DisableForceOnline();
  void OnConnected();
  void OnDisconnected();
  // Listener of its own denied clicks while offline: the no-internet toast.
  void ClickDenied();

 protected:
  UIButtonWithInternetConnection() = default;
};
