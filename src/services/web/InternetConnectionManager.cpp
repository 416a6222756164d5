/*
 * Polls the reachability on a repeating call and raises events only when the status differs from
 * the last one read.
 */
#include "services/web/InternetConnectionManager.hpp"

#include "platform/web/Reachability.h"

void InternetConnectionManager::InitManager() {
  ManagerInstance<InternetConnectionManager>::InitManager();
  // A repeated initialisation keeps the pending poll instead of adding a second.
  if (_poll && plat::IsPending(_poll)) return;
  _poll = plat::InvokeRepeating(
      plat::Owner(this), POLL_INTERVAL, POLL_INTERVAL, [this] { CheckReachability(); }, plat::TimeBase::Real);
}

void InternetConnectionManager::OnDestroy() {
  // The call captures this object, so it is cancelled before the base is torn down.
  plat::CancelCall(_poll);
  ManagerInstance<InternetConnectionManager>::OnDestroy();
}

void InternetConnectionManager::CheckReachability() {
  const int status = plat::Reachability();
  if (status == _currStatus) return;
  // Stored before the events, so handlers that ask IsConnected() get the new answer. A move from 1
  // to 2 raises onConnected again.
  _currStatus = status;
  onConnectionChange.Raise();
  if (status != 0)
    onConnected.Raise();
  else
    onDisconnected.Raise();
}
