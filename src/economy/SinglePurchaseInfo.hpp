#pragma once
// A purchase that can be bought once. Its bought state is a cloud-synced yes/no registered under
// `_purchaseId`, so an unlock made on one device stays unlocked on the others.
#include <memory>
#include <string>

#include "economy/IHaveUniqueId.hpp"
#include "economy/Price.hpp"
#include "economy/PurchaseInfo.hpp"

namespace Quillfen::CloudPlayerPrefs {
class SyncValueBoolean;
class SyncValueBoolean_TrueOverFalse;
}  // namespace Quillfen::CloudPlayerPrefs

class SinglePurchaseInfo : public PurchaseInfo, public IHaveUniqueId {
 public:
  static constexpr const char* SAVE_PREFIX = "sp";

  std::string _purchaseId;
  Price _price;
  bool startUnlocked = false;  // owned from the start (set as bought on the first look)

  ~SinglePurchaseInfo() override;

  // Sets the state as bought.
  void BoughtPurchase() override;
  // Only while not bought yet.
  bool CanBuy() override;
  Price* GetPrice() override { return &_price; }
  // "sp_" + _purchaseId.
  std::string GetId() const override;

  bool IsBought();
  void SetAsBought();

  void ReadFields(const plat::FieldReader& r) override;

 private:
  // The synced yes/no registered under _purchaseId. When nobody registered one, this purchase
  // registers its own (true over false), which reads what is stored: nothing stored is not bought.
  Quillfen::CloudPlayerPrefs::SyncValueBoolean* BoughtValue();

  std::shared_ptr<Quillfen::CloudPlayerPrefs::SyncValueBoolean_TrueOverFalse> _ownValue;
};
