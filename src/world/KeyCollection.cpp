/*
 * Keeps two lists of the same keys, one that shrinks as keys are collected and one that keeps each
 * key added. AddKey fills both and subscribes to the key's event, which leads to OnKeyCollected;
 * the collection that empties the first list raises OnAllKeysCollected.
 */
#include "world/KeyCollection.hpp"

#include <algorithm>

#include "frame/Trace.hpp"
#include "platform/core/Random.h"
#include "run/DoorKey.hpp"

namespace {
const plat::ListenerKey kCollectedKey("KeyCollection.OnKeyCollected");

std::vector<DoorKey*> Live(const std::vector<plat::Ref<DoorKey>>& keys) {
  std::vector<DoorKey*> out;
  for (const plat::Ref<DoorKey>& k : keys)
    if (DoorKey* key = k.get()) out.push_back(key);
  return out;
}
}  // namespace

KeyCollection::~KeyCollection() { Dispose(); }

void KeyCollection::AddKey(DoorKey& key) {
  const plat::Ref<DoorKey> ref(&key);
  // A key added again is ignored, so it is neither counted nor subscribed twice.
  if (std::find(_allKeys.begin(), _allKeys.end(), ref) != _allKeys.end()) return;
  _availableKeys.push_back(ref);
  _allKeys.push_back(ref);
  key.OnCollected.Subscribe(plat::Owner(_token), kCollectedKey, [this](DoorKey* k) { OnKeyCollected(k); });
}

void KeyCollection::OnKeyCollected(DoorKey* key) {
  // A key counts once: one collected twice in a frame, or a stranger's, changes nothing.
  auto it = std::find_if(_availableKeys.begin(), _availableKeys.end(),
                         [key](const plat::Ref<DoorKey>& k) { return k.PeekUntilReleased() == key; });
  if (!key || it == _availableKeys.end()) return;
  _availableKeys.erase(it);
  Trace::Write("KeyCollected", {{"room", _traceName}, {"left", _availableKeys.size()}});
  if (!_availableKeys.empty() || _allKeysCollected) return;
  // Set before the event, so a listener asking AreAllKeysCollected gets true; it also keeps the
  // event to one raise if keys are added later.
  _allKeysCollected = true;
  OnAllKeysCollected.Raise();
}

std::vector<DoorKey*> KeyCollection::GetAvailableKeys() const { return Live(_availableKeys); }
std::vector<DoorKey*> KeyCollection::GetAllKeys() const { return Live(_allKeys); }

DoorKey* KeyCollection::GetRandomAvailableKey() const {
  if (_availableKeys.empty()) return nullptr;
  const int i = plat::EngineRandom().Range(0, static_cast<int>(_availableKeys.size()));
  return _availableKeys[static_cast<std::size_t>(i)].get();
}

void KeyCollection::Dispose() {
  // Goes through _allKeys because a collected key leaves only the available list and is still
  // subscribed.
  for (const plat::Ref<DoorKey>& k : _allKeys)
    if (DoorKey* key = k.PeekUntilReleased()) key->OnCollected.Unsubscribe(plat::Owner(_token), kCollectedKey);
}
