#include "frame/PauseManager.hpp"

#include <algorithm>

#include "frame/Dump.hpp"
#include "frame/Pauseable.hpp"
#include "frame/Trace.hpp"
#include "platform/scene/Engine.h"

void PauseManager::InitManager() {
  ManagerInstance::InitManager();
  plat::Engine::Current().OnSceneLoaded().SubscribeOnce(this, &PauseManager::OnSceneLoaded);
  plat::Ref<PauseManager> self(this);
  Dump::AddProvider("freeze", [self](nlohmann::json& out) {
    if (const PauseManager* m = self.get()) out["freeze"] = m->DumpState();
  });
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

nlohmann::json PauseManager::HeldSummary() const {
  nlohmann::json held = nlohmann::json::object();
  for (const plat::Ref<Pauseable>& ref : _pauseables) {
    const Pauseable* p = ref.get();
    if (!p || !p->IsHolding()) continue;
    nlohmann::json& count = held[p->object().name()];
    count = count.is_null() ? 1 : count.get<int>() + 1;
  }
  return held;
}

nlohmann::json PauseManager::DumpState() const {
  nlohmann::json registered = nlohmann::json::array();
  for (const plat::Ref<Pauseable>& ref : _pauseables) {
    const Pauseable* p = ref.get();
    if (!p) continue;
    nlohmann::json entry = {
        {"object", p->object().name()}, {"kind", p->Kind()}, {"paused", p->IsPaused()}, {"holding", p->IsHolding()}};
    p->Describe(entry);
    registered.push_back(std::move(entry));
  }
  return {{"frozen", _paused}, {"pauseables", LiveCount()}, {"held", HeldSummary()}, {"registered", registered}};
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
  const std::vector<plat::Ref<Pauseable>> snapshot = _pauseables;
  for (const plat::Ref<Pauseable>& ref : snapshot) {
    if (!_paused) break;  // a callback thawed everything already
    Pauseable* p = ref.get();
    if (p && IsRegistered(ref)) p->Pause();
  }
  // After the walk, so the trace names what the freeze actually caught.
  if (_paused) Trace::Write("OnFreeze", {{"pauseables", LiveCount()}, {"held", HeldSummary()}});
}

void PauseManager::Resume() {
  if (!_paused) return;
  _paused = false;
  // Before the walk: what is about to go on from where it was held.
  Trace::Write("OnThaw", {{"pauseables", LiveCount()}, {"released", HeldSummary()}});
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
