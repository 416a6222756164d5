#pragma once
// The keys of one room: filled as the room's keys are created, emptied as they are collected. When
// the last one is collected the room hears OnAllKeysCollected and opens its doorways. A plain
// object owned by its room, created with it.
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Owner.h"

class DoorKey;

class KeyCollection {
 public:
  KeyCollection() = default;
  KeyCollection(const KeyCollection&) = delete;
  KeyCollection& operator=(const KeyCollection&) = delete;
  ~KeyCollection();

  plat::Event<> OnAllKeysCollected;

  void AddKey(DoorKey& key);
  void OnKeyCollected(DoorKey* key);
  bool AreAllKeysCollected() const { return _allKeysCollected; }
  // Keys that still exist (a collected key is destroyed).
  std::vector<DoorKey*> GetAvailableKeys() const;
  std::vector<DoorKey*> GetAllKeys() const;
  int GetNumberOfAvailableKeys() const { return static_cast<int>(_availableKeys.size()); }
  // An available key drawn uniformly with the engine's generator; none when none is left.
  DoorKey* GetRandomAvailableKey() const;
  void Dispose();

  // Names the room in the trace.
  void SetTraceName(std::string name) { _traceName = std::move(name); }

 private:
  std::vector<plat::Ref<DoorKey>> _availableKeys;
  std::vector<plat::Ref<DoorKey>> _allKeys;
  bool _allKeysCollected = false;
  std::string _traceName;
  plat::LifetimeToken _token;
};
