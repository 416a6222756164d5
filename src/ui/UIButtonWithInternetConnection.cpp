/*
 * Keeps the button's enabled state in step with the connection manager's two events, after asking
 * for the state once at start. While it is disabled for being offline, a denied click shows a
 * toast through a subscription that OnConnected and ForceOnline remove. The _forceOnline flag
 * makes both event handlers return early, so clearing it has to be followed by a new query.
 */
#include "ui/UIButtonWithInternetConnection.hpp"

#include <string>

#include "platform/core/Log.h"
#include "platform/loc/Loc.h"
#include "platform/web/Reachability.h"
#include "services/web/InternetConnectionManager.hpp"
#include "ui/ToastManager.hpp"

void UIButtonWithInternetConnection::OnStart() {
  if (InternetConnectionManager* manager = InternetConnectionManager::script()) {
    manager->onConnected.SubscribeOnce(this, &UIButtonWithInternetConnection::OnConnected);
    manager->onDisconnected.SubscribeOnce(this, &UIButtonWithInternetConnection::OnDisconnected);
  }
  CheckConnection();
}

void UIButtonWithInternetConnection::OnDestroy() {
  // HasInstance() is asked first, so script() is not called during teardown when there is no
  // manager.
  if (InternetConnectionManager::HasInstance())
    if (InternetConnectionManager* manager = InternetConnectionManager::script()) {
      manager->onConnected.Unsubscribe(this, &UIButtonWithInternetConnection::OnConnected);
      manager->onDisconnected.Unsubscribe(this, &UIButtonWithInternetConnection::OnDisconnected);
    }
  OnClickDenied.Unsubscribe(this, &UIButtonWithInternetConnection::ClickDenied);
  UIButton::OnDestroy();
}

void UIButtonWithInternetConnection::CheckConnection() {
  InternetConnectionManager* manager = InternetConnectionManager::script();
  // A missing manager counts as offline.
  if (manager && manager->IsConnected())
    OnConnected();
  else
    OnDisconnected();
}

void UIButtonWithInternetConnection::OnConnected() {
  if (_forceOnline) return;
  Enable();
  OnClickDenied.Unsubscribe(this, &UIButtonWithInternetConnection::ClickDenied);
}

void UIButtonWithInternetConnection::OnDisconnected() {
  if (_forceOnline) return;
  Disable();
  // Once: the manager and CheckConnection may both report the same loss.
  OnClickDenied.SubscribeOnce(this, &UIButtonWithInternetConnection::ClickDenied);
}

void UIButtonWithInternetConnection::ForceOnline() {
  _forceOnline = true;
  // Needed here because the flag now makes OnConnected return before its own Unsubscribe, and a
  // toast listener from an offline spell would stay.
  OnClickDenied.Unsubscribe(this, &UIButtonWithInternetConnection::ClickDenied);
  Enable();
}

void UIButtonWithInternetConnection::DisableForceOnline() {
  _forceOnline = false;
  // Events that came while the flag was set were ignored, so the state is read afresh. The flag
  // must be cleared first, or the handlers would return early again.
  CheckConnection();
}

void UIButtonWithInternetConnection::ClickDenied() {
  if (ToastManager* toasts = ToastManager::script()) toasts->ShowToast(plat::Loc::Translate("Toast/NoInternet"));
}

bool UIButtonWithInternetConnection::CanClick() {
  const bool base = UIButton::CanClick();
  const int reachability = plat::Reachability();
  // Asked on every click and hover check: debug lines only.
  plat::Log::Debug(std::string("internet base.CanClick() ") + (base ? "True" : "False"));
  plat::Log::Debug(std::string("internet _forceOnline ") + (_forceOnline ? "True" : "False"));
  plat::Log::Debug("internet Application.internetReachability " + std::to_string(reachability));
  // Uses the device's reachability, not the manager's state, so an enabled button can still refuse
  // a click. _forceOnline lifts this check but not the base one.
  return base && (_forceOnline || reachability != plat::kNotReachable);
}
