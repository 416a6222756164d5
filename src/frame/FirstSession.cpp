/*
 * Init turns the stored marker into a per-engine flag; later queries need that flag because Init
 * clears the marker.
 */
#include "frame/FirstSession.hpp"

#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/PerEngine.h"

namespace {
struct Flag {
  bool value = true;
};
}  // namespace

bool& FirstSession::_isFirstSession() {
  static plat::PerEngine<Flag> flag;
  return flag.Get().value;
}

void FirstSession::Init() {
  // A missing key reads as 1, so a fresh install counts as first.
  if (plat::PlayerPrefs::GetInt(FIRST_SESSION_KEY, 1) == 1) {
    _isFirstSession() = true;
    plat::PlayerPrefs::SetInt(FIRST_SESSION_KEY, 0);
  } else {
    _isFirstSession() = false;
  }
}

bool FirstSession::isFirstSession() { return _isFirstSession() && plat::Time().realTimeSinceStart < 3600.0; }
