#include "frame/PauseManager.hpp"

#include <algorithm>

#include "frame/Pauseable.hpp"
#include "frame/Trace.hpp"
#include "platform/scene/Engine.h"

void PauseManager::InitManager() {
  ManagerInstance::InitManager();
  plat::Engine::Current().OnSceneLoaded().SubscribeOnce(this, &PauseManager::OnSceneLoaded);
}

PauseManager* PauseManager::Existing() {
  auto& s = State();
  if (!s._isInstantiated || s._isQuittingApplication) return nullptr;
  return s._instance.get();
}

bool PauseManager::IsRegistered(const plat::Ref<Pauseable>& target) const {
  return std::find(_pauseables.begin(), _pauseables.end(), target) != _pauseables.end();
}

int PauseManager::LiveCount() const {
  return static_cast<int>(std::count_if(_pauseables.begin(), _pauseables.end(),
                                        [](const plat::Ref<Pauseable>& p) { return p.get() != nullptr; }));
}

void PauseManager::Add(Pauseable* target) {
  if (!target) return;
  const plat::Ref<Pauseable> ref(target);
  if (IsRegistered(ref)) return;
  std::erase_if(_pauseables, [](const plat::Ref<Pauseable>& p) { return p.get() == nullptr; });
  _pauseables.push_back(ref);
  if (_paused) target->Pause();
}

void PauseManager::Remove(Pauseable* target) {
  if (!target) return;
  // By identity, so a component already marked for destruction still finds its entry.
  const plat::Ref<Pauseable> ref(target);
  std::erase_if(_pauseables, [&](const plat::Ref<Pauseable>& p) { return p == ref || p.get() == nullptr; });
}

// Both walks use a copy: a Pause or Resume may register, unregister or destroy pauseables. Entries
// that died or left meanwhile are skipped; ones added meanwhile were handled by Add.
void PauseManager::Pause() {
  if (_paused) return;
  _paused = true;
  Trace::Write("FreezeOn", {{"pauseables", LiveCount()}});
  const std::vector<plat::Ref<Pauseable>> snapshot = _pauseables;
  for (const plat::Ref<Pauseable>& ref : snapshot) {
    if (!_paused) break;  // a callback thawed everything already
    Pauseable* p = ref.get();
    if (p && IsRegistered(ref)) p->Pause();
  }
}

void PauseManager::Resume() {
  if (!_paused) return;
  _paused = false;
  Trace::Write("FreezeOff", {{"pauseables", LiveCount()}});
  const std::vector<plat::Ref<Pauseable>> snapshot = _pauseables;
  for (const plat::Ref<Pauseable>& ref : snapshot) {
    if (_paused) break;  // a callback froze everything again
    Pauseable* p = ref.get();
    if (p && IsRegistered(ref)) p->Resume();
  }
}

void PauseManager::TooglePause() {
  if (_paused)
    Resume();
  else
    Pause();
}

void PauseManager::OnSceneLoaded(plat::SceneInfo /*scene*/, plat::LoadMode /*mode*/) {
  if (_unpauseOnNewLevel) Resume();
}

void PauseManager::OnUpdate() {
  if (_testKey != plat::Key::Unknown && plat::KeyDown(_testKey)) TooglePause();
}
