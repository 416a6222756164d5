#pragma once
// Every number the game keeps for the player (gems, eggs, score, deaths, ...): a named, persisted
// integer with change events and an eased display value that counts up toward it. Counted objects
// are data assets: they live for the process, set themselves up on first use, and their amount and
// count-up carry across scene loads.
#include <cstdint>
#include <memory>
#include <string>

#include "economy/IHaveUniqueId.hpp"
#include "economy/IWeightable.hpp"
#include "platform/core/Event.h"
#include "platform/scene/Assets.h"
#include "platform/tween/TweenHandle.h"

namespace Quillfen::CloudPlayerPrefs {
class SyncValueInt_UseServer;
}

class CountedObject : public plat::DataAsset, public IHaveUniqueId, public IWeightable {
 public:
  static constexpr const char* SAVE_PREFIX = "co_";
  static constexpr const char* INITIAL_SUFFIX = "_i";  // reserved; nothing reads it

  // Raised when Amount changes: twice per SetAmount, so listeners react to the current value (or
  // to the difference from one they remember), never to the number of notices.
  plat::Event<CountedObject&> OnChange;
  // Raised when the eased (displayed) amount changes.
  plat::Event<CountedObject&> OnEaseChange;

  // Settings.
  std::string saveId;         // identity; part of the store key
  bool _cloudSync = false;    // the value lives in the cloud-synced store
  bool _isPersistent = true;  // stored at all
  float easeSpeed = 0.2f;     // seconds per unit of change, or in total (easeBasedOnChangeAmount false)
  int easeType = 6;           // not read: the count-up always eases out-quad
  bool easeBasedOnChangeAmount = true;
  std::string name;    // display name
  bool debug = false;  // trace lines

  int easeTweenValue = 0;  // last eased value reported

  ~CountedObject() override;

  // Virtual operations, in slot order.
  float GetWeight(AboveOrBelow aboveOrBelow, float amount, float bonus, float penalty) override;
  // Stores `amount` (when persistent), makes it the amount and raises OnChange and OnEaseChange.
  virtual void UpdateStoredAmount(int amount);
  virtual void SetAmount(int value);
  virtual int Amount();
  // Whether it happened. Results outside the int range are clamped into it.
  virtual bool Add(int amount);
  virtual bool Remove(int amount);
  virtual void Setup();
  std::string GetId() const override;

  int EaseAmount() const { return _easeAmount; }
  bool CanAfford(int amount) { return Amount() >= amount; }
  // |easeSpeed x changeAmount| with easeBasedOnChangeAmount, else easeSpeed.
  float GetAnimationTime(std::int64_t changeAmount) const;
  // Setup() once per process.
  void CheckSetup();
  // Moves the value into the cloud-synced store (once; a local integer entry is migrated).
  void InitializeCloud();
  // The cloud store reported a sync: reload.
  void CloudSync();
  // Reloads the stored amount and raises the change events if it moved.
  void UpdateValues();
  int GetStoredAmount();

  bool IsSetup() const { return _isSetup; }
  bool IsCloudSyncStarted() const { return _cloudSyncStarted; }
  // A count-up is running.
  bool IsEasing() const;

  void ReadFields(const plat::FieldReader& r) override;
  void OnUnloaded() override;

  static int ClampToInt(std::int64_t value);

 protected:
  CountedObject() = default;

  int _currentAmount = 0;
  int _easeAmount = 0;
  bool _isSetup = false;
  bool _cloudSyncStarted = false;
  std::shared_ptr<Quillfen::CloudPlayerPrefs::SyncValueInt_UseServer> _value;
  plat::TweenHandle _currentTween;

 private:
  // The eased display toward a new amount.
  void EaseTo(int value);
  void StopEasing();
  void Trace(const char* prefix, long long number) const;
};
