/*
 * Keeps two lists of a room's keys: all that were ever added, and those still to be collected.
 * AddKey fills both and subscribes to the key's event; KeyCollected then shrinks the second, and
 * the erase that empties it raises OnAllKeysCollected, once at most.
 */
#include "world/KeyCollection.hpp"

#include <algorithm>

#include "frame/Trace.hpp"
#include "platform/core/Random.h"

namespace {
const plat::ListenerKey kCollectedKey("KeyCollection.OnKeyCollected");
}  // namespace

KeyCollection::~KeyCollection() { Dispose(); }

void KeyCollection::AddKey(plat::Component& key, plat::Event<DoorKey*>& collected) {
  const plat::Ref<plat::Component> ref(&key);
  if (std::find(_allKeys.begin(), _allKeys.end(), ref) != _allKeys.end()) return;
  _availableKeys.push_back(ref);
  _allKeys.push_back(ref);
  collected.Subscribe(plat::Owner(*_token), kCollectedKey,
                      [this, ref](DoorKey*) { KeyCollected(ref.PeekUntilReleased()); });
}

void KeyCollection::KeyCollected(const plat::Component* key) {
  auto it = std::find_if(_availableKeys.begin(), _availableKeys.end(),
                         [key](const plat::Ref<plat::Component>& k) { return k.PeekUntilReleased() == key; });
  // A second report of the same key finds nothing to erase and ends here, before the trace and the
  // event.
  if (!key || it == _availableKeys.end()) return;
  _availableKeys.erase(it);
  Trace::Write("KeyCollected", {{"room", _traceName}, {"left", _availableKeys.size()}});
  if (!_availableKeys.empty() || _allKeysCollected) return;
  // Set before the raise, so a listener that asks AreAllKeysCollected already gets true.
  _allKeysCollected = true;
  OnAllKeysCollected.Raise();
}

plat::Component* KeyCollection::RandomAvailableKey() const {
  if (_availableKeys.empty()) return nullptr;
  const int i = plat::EngineRandom().Range(0, static_cast<int>(_availableKeys.size()));
  return _availableKeys[static_cast<std::size_t>(i)].get();
}

void KeyCollection::ForgetGoneKeys() {
  std::erase_if(_availableKeys, [](const plat::Ref<plat::Component>& k) { return !k.get(); });
  // A room that never had a key keeps the flag false.
  if (_availableKeys.empty() && !_allKeys.empty()) _allKeysCollected = true;
}

// A new token: every subscription the old one owned is skipped from now on and dropped by its key.
void KeyCollection::Dispose() { _token.emplace(); }
