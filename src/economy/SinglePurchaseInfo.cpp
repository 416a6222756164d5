#include "economy/SinglePurchaseInfo.hpp"

#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "services/cloudprefs/CloudPlayerPrefs.hpp"
#include "services/cloudprefs/CloudPlayerPrefsSettings.hpp"
#include "services/cloudprefs/SyncValueBoolean_TrueOverFalse.hpp"

namespace cloud = Quillfen::CloudPlayerPrefs;

SinglePurchaseInfo::~SinglePurchaseInfo() = default;

void SinglePurchaseInfo::BoughtPurchase() { SetAsBought(); }

bool SinglePurchaseInfo::CanBuy() { return !IsBought(); }

std::string SinglePurchaseInfo::GetId() const { return std::string(SAVE_PREFIX) + "_" + _purchaseId; }

bool SinglePurchaseInfo::IsBought() {
  if (startUnlocked) SetAsBought();
  const cloud::SyncValueBoolean* value = BoughtValue();
  return value && value->IsTrue();
}

void SinglePurchaseInfo::SetAsBought() {
  if (cloud::SyncValueBoolean* value = BoughtValue()) value->SetIsTrue(true);
}

cloud::SyncValueBoolean* SinglePurchaseInfo::BoughtValue() {
  cloud::CloudPlayerPrefsSystemAbstract* system = cloud::CloudPlayerPrefs::native();
  cloud::CloudPlayerPrefsSettings* settings = system ? system->GetGlobalSettings() : nullptr;
  if (settings) {
    // The owner's value, or the one this purchase registered on an earlier look (the lookup warns
    // once, on the look that finds none).
    if (cloud::SyncValue* found = settings->GetValueById(_purchaseId)) {
      if (auto* boolean = dynamic_cast<cloud::SyncValueBoolean*>(found)) return boolean;
      // Someone else's value under the same id: never overwrite it.
      plat::Log::Error("The synced value '" + _purchaseId + "' of the single purchase " + assetName() +
                       " is not a yes/no");
      return nullptr;
    }
  }
  if (!_ownValue || _ownValue->id != _purchaseId) {
    _ownValue = std::make_shared<cloud::SyncValueBoolean_TrueOverFalse>();
    _ownValue->id = _purchaseId;
  }
  if (settings) settings->AddValue(_ownValue);
  return _ownValue.get();
}

void SinglePurchaseInfo::ReadFields(const plat::FieldReader& r) {
  r.Read("_purchaseId", _purchaseId);
  Price::ReadRecord(r, "_price", _price);
  r.Read("startUnlocked", startUnlocked);
  // Without an id every single purchase would share one bought state.
  if (_purchaseId.empty()) r.Error("_purchaseId", "must not be empty");
}
