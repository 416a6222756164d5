#pragma once
// The keys of one room: filled as the room's keys are created, emptied as they are collected. When
// the last one is collected the room hears OnAllKeysCollected and opens its doorways. A plain
// object owned by its room, created with it.
//
// The keys are the run's pickups (DoorKey), which the rooms do not include: a key registers itself
// as a component with its collection event, and the typed reads below are made where DoorKey is
// known (they default to it).
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Owner.h"
#include "platform/scene/Component.h"

class DoorKey;

class KeyCollection {
 public:
  KeyCollection() = default;
  KeyCollection(const KeyCollection&) = delete;
  KeyCollection& operator=(const KeyCollection&) = delete;
  ~KeyCollection();

  plat::Event<> OnAllKeysCollected;

  // A key of the room, with the event it raises when collected. A key added twice counts once.
  void AddKey(plat::Component& key, plat::Event<DoorKey*>& collected);
  // A key counts once: one collected twice in a frame, or a stranger's, changes nothing.
  template <class Key>
  void OnKeyCollected(Key* key) {
    KeyCollected(key);
  }
  bool AreAllKeysCollected() const { return _allKeysCollected; }
  // Keys that still exist (a collected key is destroyed).
  template <class Key = DoorKey>
  std::vector<Key*> GetAvailableKeys() const {
    return Live<Key>(_availableKeys);
  }
  template <class Key = DoorKey>
  std::vector<Key*> GetAllKeys() const {
    return Live<Key>(_allKeys);
  }
  int GetNumberOfAvailableKeys() const { return static_cast<int>(_availableKeys.size()); }
  // An available key drawn uniformly with the engine's generator; none when none is left.
  template <class Key = DoorKey>
  Key* GetRandomAvailableKey() const {
    return static_cast<Key*>(RandomAvailableKey());
  }
  // A room built again after its release: keys that were collected before are gone again, quietly
  // (the doorways they opened are restored open by the room).
  void ForgetGoneKeys();
  // Stops hearing the keys (the room is going).
  void Dispose();

  // Names the room in the trace.
  void SetTraceName(std::string name) { _traceName = std::move(name); }

 private:
  void KeyCollected(const plat::Component* key);
  plat::Component* RandomAvailableKey() const;
  template <class Key>
  static std::vector<Key*> Live(const std::vector<plat::Ref<plat::Component>>& keys) {
    std::vector<Key*> out;
    for (const plat::Ref<plat::Component>& k : keys)
      if (plat::Component* key = k.get()) out.push_back(static_cast<Key*>(key));
    return out;
  }

  std::vector<plat::Ref<plat::Component>> _availableKeys;
  std::vector<plat::Ref<plat::Component>> _allKeys;
  bool _allKeysCollected = false;
  std::string _traceName;
  std::optional<plat::LifetimeToken> _token{std::in_place};  // owns the subscriptions to the keys
};
