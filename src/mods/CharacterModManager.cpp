/*
 * Keeps the run's taken power-ups in a list and gives them riding objects as tail links come free.
 * AddMod lists a power-up and tries to attach it at once; AssignCharacterModToTailSegmentIfNeeded
 * later serves entries that have no live object. Both go through InstantiateCharacterUpgrade,
 * where the applied flag limits the rule to once per run. A room change is passed on to the riding
 * mods and, like a pause or the end of the run, takes down the toast. OnDestroy resets the data,
 * which outlives this component.
 */
#include "mods/CharacterModManager.hpp"

#include <string>

#include "frame/Dump.hpp"
#include "frame/RunEvents.hpp"
#include "frame/Trace.hpp"
#include "mods/CharacterMod.hpp"
#include "mods/CharacterModData.hpp"
#include "mods/UpgradeToast.hpp"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "run/GameManager.hpp"
#include "snake/SnakeMover.hpp"
#include "snake/SnakeStats.hpp"
#include "snake/SnakeTailLink.hpp"
#include "snake/SnakeTailManager.hpp"
#include "ui/ToastManager.hpp"
#include "world/LevelManager.hpp"
#include "world/LevelSegment.hpp"
#include "world/LevelStats.hpp"

namespace {

constexpr const char* kDumpName = "characterMods";

// Null means that the power-up has no live object or that the link it rode on is gone.
nlohmann::json LinkIndex(const CharacterModData& data) {
  const CharacterMod* mod = data.currentInstantiatedMod.get();
  const SnakeTailLink* link = mod ? mod->tailSegment.get() : nullptr;
  return link ? nlohmann::json(link->tailIndex()) : nlohmann::json(nullptr);
}

}  // namespace

// Fills only empty handles, so references set beforehand win and repeated calls do no harm. AddMod
// calls it too, which gives a reference missing at OnStart another chance; the event subscriptions
// are made in OnStart alone.
void CharacterModManager::FindReferences() {
  if (!_gameManager) _gameManager = plat::Ref<plat::Component>(GameManager::script());
  if (!_levelManager) _levelManager = plat::Ref<LevelManager>(plat::FindFirst<LevelManager>());
  if (!_tailManager) _tailManager = plat::Ref<SnakeTailManager>(plat::FindFirst<SnakeTailManager>());
  if (!_snakeMover) _snakeMover = plat::Ref<SnakeMover>(plat::FindFirst<SnakeMover>());
}

void CharacterModManager::OnStart() {
  FindReferences();
  if (LevelManager* level = _levelManager.get())
    level->OnSwitchedLevel.Subscribe(this, &CharacterModManager::OnSwitchedLevel);
  if (RunEvents* run = RunEvents::Of(_gameManager.get())) {
    run->OnGamePaused.Subscribe(this, &CharacterModManager::OnGamePaused);
    run->OnGameEnded.Subscribe(this, &CharacterModManager::OnGameEnded);
  }
  plat::Ref<CharacterModManager> self(this);
  // The provider holds a handle rather than a bare pointer, so a dump taken without a live manager
  // adds nothing. Rules whose source object is absent are left out instead of being written with a
  // default.
  Dump::AddProvider(kDumpName, [self](nlohmann::json& out) {
    const CharacterModManager* manager = self.get();
    if (!manager) return;
    nlohmann::json mods = nlohmann::json::array();
    for (const CharacterModData* data : manager->_activeCharacterMods)
      mods.push_back({{"name", data->ModName()},
                      {"link", LinkIndex(*data)},
                      {"applied", data->applied},
                      {"riding", static_cast<bool>(data->currentInstantiatedMod)}});
    out["characterMods"] = mods;
    // The rules the power-ups change, as they stand.
    nlohmann::json rules = nlohmann::json::object();
    if (const SnakeMover* snake = manager->_snakeMover.get()) {
      rules["crusher"] = snake->IsCrusher();
      if (const SnakeStats* stats = snake->GetSnakeStats()) {
        rules["speedModifier"] = stats->GetSpeedModifier();
        rules["speedMultiplier"] = stats->GetSpeedMultiplier();
      }
    }
    if (const SnakeTailManager* tail = manager->_tailManager.get()) rules["growRate"] = tail->GetGrowRate();
    if (const LevelManager* level = manager->_levelManager.get())
      if (const LevelStats* stats = level->GetStats())
        rules["exitsMultiplier"] = stats->GetMinNumberOfExitsMultiplier();
    out["characterModRules"] = rules;
  });
}

void CharacterModManager::OnDestroy() {
  if (LevelManager* level = _levelManager.PeekUntilReleased())
    level->OnSwitchedLevel.Unsubscribe(this, &CharacterModManager::OnSwitchedLevel);
  if (RunEvents* run = RunEvents::Of(_gameManager.PeekUntilReleased())) {
    run->OnGamePaused.Unsubscribe(this, &CharacterModManager::OnGamePaused);
    run->OnGameEnded.Unsubscribe(this, &CharacterModManager::OnGameEnded);
  }
  Dump::RemoveProvider(kDumpName);
  // The data assets outlive the scene: the next run starts with no power-ups.
  for (CharacterModData* data : _activeCharacterMods) data->ResetRunState();
  _activeCharacterMods.clear();
}

void CharacterModManager::AddMod(CharacterModData& data) {
  FindReferences();
  if (data.isEnabled) {
    // A display never offers a taken mod; a second take would apply its rule twice.
    plat::Log::Info("CharacterModManager: " + data.ModName() + " was already taken in this run");
    return;
  }
  SnakeTailManager* tail = _tailManager.get();
  SnakeTailLink* link = tail ? tail->GetTailSegmentWithoutMod() : nullptr;
  // The power-up is marked and listed before any attempt to attach it. If no link is free, or its
  // template fails, GetUninstantiatedButEnabledMod can still find it for a later link.
  data.isEnabled = true;
  _activeCharacterMods.push_back(&data);
  if (link) InstantiateCharacterUpgrade(data, *link, true);
  Trace::Write("ModPicked", {{"mod", data.ModName()},
                             {"link", link ? nlohmann::json(link->tailIndex()) : nlohmann::json(nullptr)},
                             {"waiting", link == nullptr}});
  ShowToast(data);
}

void CharacterModManager::InstantiateCharacterUpgrade(CharacterModData& data, SnakeTailLink& tail, bool callApply) {
  plat::SpriteRenderer* picture = tail.tailGraphic.get();
  // Riding under the picture's object makes the mod follow the picture's own movement; a link
  // without a picture carries the mod directly.
  plat::Object* parent = picture ? &picture->object() : &tail.object();
  const plat::TemplateRef prefab = plat::Engine::Current().LoadTemplate(data.modTemplate);
  plat::ObjectRef copy = plat::Spawn(prefab, parent->transform().position(), {}, parent);
  CharacterMod* mod = copy ? copy->GetComponent<CharacterMod>() : nullptr;
  // A wrong template leaves no trace on the link or the data: the copy is destroyed and the link
  // stays free for another mod.
  if (!mod) {
    plat::Log::Error("CharacterModManager: \"" + data.modTemplate + "\" is not a character mod template");
    if (copy) plat::Engine::Current().Destroy(copy.get());
    return;
  }
  // The handles between mod, link and data are set before Apply runs, so a rule can rely on them.
  data.currentInstantiatedMod = plat::Ref<CharacterMod>(mod);
  tail.characterMod = plat::Ref<plat::Component>(mod);
  mod->tailSegment = plat::Ref<SnakeTailLink>(&tail);
  mod->snakeMover = _snakeMover;
  mod->data = &data;
  // On the first ride applied is false, so the rule runs. A copy made after a revive finds it true
  // and goes straight to AnimateIn, so the rule's effect does not stack.
  if (callApply && !data.applied) {
    data.applied = true;
    mod->Apply();
  }
  mod->AnimateIn();
}

// Gives the link at most one mod, and does nothing if it already carries one. With A and then B
// taken and both objects lost, the first regrown link gets A and the next one B.
void CharacterModManager::AssignCharacterModToTailSegmentIfNeeded(SnakeTailLink& tail) {
  if (tail.characterMod) return;
  CharacterModData* data = GetUninstantiatedButEnabledMod();
  if (!data) return;
  // Read before the call below, which sets applied itself. A mod that waited for its first link is
  // therefore traced as false, and one that returns after a revive as true.
  const bool reattached = data->applied;
  InstantiateCharacterUpgrade(*data, tail, true);
  Trace::Write("ModAttached", {{"mod", data->ModName()}, {"link", tail.tailIndex()}, {"reattached", reattached}});
}

CharacterModData* CharacterModManager::GetUninstantiatedButEnabledMod() const {
  for (CharacterModData* data : _activeCharacterMods)
    if (data->isEnabled && !data->currentInstantiatedMod) return data;
  return nullptr;
}

void CharacterModManager::ShowToast(const CharacterModData& data) {
  ToastManager* toasts = ToastManager::script();
  if (!toasts) return;
  auto* toast = toasts->GetToast<UpgradeToast>();
  if (!toast) return;
  // The content is filled in before the toast is handed over, because ShowToast may pass it on to
  // one already on screen.
  toast->UpdateContent(data);
  // A toast of this kind already on screen takes the content; the one shown is the one to keep.
  _upgradeToast = plat::Ref<UpgradeToast>(dynamic_cast<UpgradeToast*>(toasts->ShowToast(toast)));
}

UpgradeToast* CharacterModManager::GetUpgradeToast() const { return _upgradeToast.get(); }

void CharacterModManager::HideToast() {
  if (UpgradeToast* toast = _upgradeToast.get())
    if (ToastManager* toasts = ToastManager::script()) toasts->RemoveToast(toast);
  // Cleared even when there is no toast manager, so GetUpgradeToast no longer returns the
  // dismissed toast.
  _upgradeToast = {};
}

// Power-ups still waiting for a link have no object and are not told of the room. The toast goes
// even when the segment is null.
void CharacterModManager::OnSwitchedLevel(LevelSegment* segment) {
  if (segment)
    for (CharacterModData* data : _activeCharacterMods)
      if (CharacterMod* mod = data->currentInstantiatedMod.get()) mod->EnterSegment(*segment);
  HideToast();
}
