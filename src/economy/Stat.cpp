#include "economy/Stat.hpp"

#include "platform/prefs/PlayerPrefs.h"

void Stat::Setup() {
  _isSetup = true;
  // Only a locally stored stat is written here. A cloud-synced one keeps its text under the same
  // key, which an integer would overwrite (and the next cloud read would then give 0); a stat that
  // is not persistent stores nothing.
  if (_isPersistent && !_cloudSync)
    OnChange.SubscribeOnce(plat::Owner::Asset(this), plat::ListenerKey::Of(&Stat::WriteAmount),
                           [this](CountedObject& changed) { WriteAmount(changed); });
  CountedObject::Setup();
}

std::string Stat::GetId() const { return STAT_PREFIX + saveId; }

void Stat::Reset() { SetAmount(0); }

void Stat::WriteAmount(CountedObject&) { plat::PlayerPrefs::SetInt(GetId(), Amount()); }
