/*
 * Keeps one active curse at a time for the room the snake is in and switches it on and off as the
 * run changes. Entering a room goes through OnSwitchedLevel, which takes off the old curse, picks
 * up the new room's enabler and applies it. Pause, game end, resume and revive then call RemoveMod
 * and ApplyMod on that same enabler, which is let go only on a room change or once its curse is
 * cleared. Separately, AskForLevelMod rolls a seeded draw to choose a room's curse, and a dump
 * provider reports the whole state.
 */
#include "mods/LevelModManager.hpp"

#include <string>

#include "frame/Dump.hpp"
#include "frame/RunEvents.hpp"
#include "frame/Trace.hpp"
#include "mods/LevelMod.hpp"
#include "mods/LevelModData.hpp"
#include "mods/LevelModEnabler.hpp"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "run/GameManager.hpp"
#include "snake/SnakeMover.hpp"
#include "world/LevelManager.hpp"
#include "world/LevelRandomizer.hpp"
#include "world/LevelSegment.hpp"
#include "world/SeededRandom.hpp"

namespace {

constexpr const char* kDumpName = "curses";

// Both branches are wrapped in json so the conditional has one type; a room without a segment is
// written as null.
nlohmann::json RoomName(LevelModEnabler& enabler) {
  LevelSegment* room = enabler.Segment();
  return room ? nlohmann::json(room->object().name()) : nlohmann::json(nullptr);
}

nlohmann::json CurseName(const LevelModData* data) {
  return data ? nlohmann::json(data->ModName()) : nlohmann::json(nullptr);
}

nlohmann::json CurseOf(LevelModEnabler* enabler) {
  LevelMod* mod = enabler ? enabler->DecidedMod() : nullptr;
  return CurseName(mod ? mod->levelModData : nullptr);
}

}  // namespace

// Fills in only the references that are still empty, so ones set beforehand are kept and repeated
// calls do no harm.
void LevelModManager::FindReferences() {
  if (!_gameManager) _gameManager = plat::Ref<plat::Component>(GameManager::script());
  if (!_levelManager) _levelManager = plat::Ref<LevelManager>(plat::FindFirst<LevelManager>());
}

void LevelModManager::OnStart() {
  FindReferences();
  // Going through 32 bits first keeps a negative seed from being sign-extended: -1 seeds the
  // generator with 4294967295. Draws made before this line come from the initial seed 0.
  SeedDraws(static_cast<std::uint64_t>(static_cast<std::uint32_t>(SeededRandom::Seed())));
  if (LevelManager* level = _levelManager.get())
    level->OnSwitchedLevel.Subscribe(this, &LevelModManager::OnSwitchedLevel);
  if (RunEvents* run = RunEvents::Of(_gameManager.get())) {
    run->OnGameEnded.Subscribe(this, &LevelModManager::OnGameEnded);
    run->OnGamePaused.Subscribe(this, &LevelModManager::OnGamePaused);
    run->OnGameResumed.Subscribe(this, &LevelModManager::OnGameResumed);
    run->OnRevive.Subscribe(this, &LevelModManager::OnRevive);
  }
  plat::Ref<LevelModManager> self(this);
  // The provider captures a Ref instead of a bare this, so a dump taken after the manager has gone
  // writes nothing. The room's own curse and the active one are reported apart, because a cleared
  // room can still have a decided curse while none is active.
  Dump::AddProvider(kDumpName, [self](nlohmann::json& out) {
    LevelModManager* manager = self.get();
    if (!manager) return;
    nlohmann::json curses = nlohmann::json::object();
    LevelManager* level = manager->_levelManager.get();
    LevelSegment* room = level ? level->GetActiveLevelSegment() : nullptr;
    LevelModEnabler* here = room ? room->object().GetComponent<LevelModEnabler>() : nullptr;
    curses["room"] = room ? nlohmann::json(room->object().name()) : nlohmann::json(nullptr);
    curses["roomCursable"] = here != nullptr;
    curses["roomDecided"] = here && here->IsDecided();
    curses["roomCurse"] = CurseOf(here);
    curses["roomCleared"] = here && here->WasCleared();
    LevelModEnabler* active = manager->GetActiveModEnabler();
    curses["active"] = CurseOf(active);
    curses["applied"] = active && active->IsApplied();
    if (const SnakeMover* snake = plat::FindFirst<SnakeMover>())
      curses["controlsReversed"] = snake->AreControlsReversed();
    curses["chanceModifier"] = manager->_chanceModfier;
    curses["levelsSinceLastNewMod"] = manager->_levelsSinceLastNewMod;
    curses["testMod"] = CurseName(manager->_testMod);
    out["curses"] = curses;
  });
}

void LevelModManager::OnDestroy() {
  // PeekUntilReleased is used in place of get so that a level or run being torn down at the same
  // time can still be unsubscribed from.
  if (LevelManager* level = _levelManager.PeekUntilReleased())
    level->OnSwitchedLevel.Unsubscribe(this, &LevelModManager::OnSwitchedLevel);
  if (RunEvents* run = RunEvents::Of(_gameManager.PeekUntilReleased())) {
    run->OnGameEnded.Unsubscribe(this, &LevelModManager::OnGameEnded);
    run->OnGamePaused.Unsubscribe(this, &LevelModManager::OnGamePaused);
    run->OnGameResumed.Unsubscribe(this, &LevelModManager::OnGameResumed);
    run->OnRevive.Unsubscribe(this, &LevelModManager::OnRevive);
  }
  Dump::RemoveProvider(kDumpName);
}

int LevelModManager::AddedRooms() const {
  const LevelManager* level = _levelManager.get();
  const LevelRandomizer* randomizer = level ? level->GetLevelRandimizer() : nullptr;
  return randomizer ? randomizer->GetNumberOfAddedSegments() : 0;
}

LevelModData* LevelModManager::AskForLevelMod(LevelModEnabler& asking) {
  // The draw is taken before any condition is looked at, so each call here uses up one random
  // number, even with a test curse set or too few rooms added.
  return AskForLevelMod(asking, plat::UnitInclusiveFromBits(_random.Next()));
}

LevelModData* LevelModManager::AskForLevelMod(LevelModEnabler& asking, float r) {
  // A room may ask before OnStart has filled the references; without the level, AddedRooms would
  // give 0 and hold curses back.
  FindReferences();
  const int added = AddedRooms();
  LevelModData* chosen = nullptr;
  nlohmann::json draw = nullptr;
  // The test curse wins over both the introduction level and the draw, and leaves the counter
  // alone.
  if (_testMod) {
    chosen = _testMod;
  } else if (added >= _modIntroductionLevel) {
    draw = r;
    // With the modifier at 1 the limit is 0.2, so a draw of 0.15 curses the room and 0.5 does not.
    // At a modifier of 0.8 the limit falls to 0.16. The counter of levels moves only when a draw
    // is really compared.
    if (r <= _chanceModfier * kBaseChance) {
      _levelsSinceLastNewMod = 0;
      chosen = GetRandomMod();
    } else {
      ++_levelsSinceLastNewMod;
    }
  }
  Trace::Write("CurseDecided", {{"room", RoomName(asking)},
                                {"curse", CurseName(chosen)},
                                {"draw", draw},
                                {"chance", _chanceModfier * kBaseChance},
                                {"addedRooms", added},
                                {"test", _testMod != nullptr}});
  return chosen;
}

// Empty entries are left out before picking, so each remaining entry is equally likely and a curse
// listed twice has twice the chance. The pick takes a second number from the same generator, which
// makes the order of requests part of what a seed produces.
LevelModData* LevelModManager::GetRandomMod() {
  std::vector<LevelModData*> mods;
  for (LevelModData* data : avaliableMods)
    if (data) mods.push_back(data);
  if (mods.empty()) {
    plat::Log::Warning("LevelModManager: no curses to choose from; the room stays uncursed");
    return nullptr;
  }
  const int pick = plat::IntRangeFromBits(_random.Next(), 0, static_cast<int>(mods.size()));
  return mods[static_cast<std::size_t>(pick)];
}

void LevelModManager::ApplyMod() {
  LevelModEnabler* enabler = _activeModEnabler.get();
  // When the enabler's Apply reports false, nothing is subscribed, traced or raised, so listeners
  // hear only of real changes.
  if (!enabler || !enabler->Apply()) return;
  enabler->OnModCleared.SubscribeOnce(this, &LevelModManager::OnModWasCleared);
  Trace::Write("CurseApplied", {{"room", RoomName(*enabler)}, {"curse", CurseOf(enabler)}});
  OnModApplied.Raise(enabler);
}

// The active enabler is kept on purpose: a later resume or revive calls ApplyMod on it again. The
// subscription made in ApplyMod is dropped here, so it does not pile up over repeated pauses.
void LevelModManager::RemoveMod() {
  LevelModEnabler* enabler = _activeModEnabler.PeekUntilReleased();  // also while its room is going
  if (!enabler || !enabler->Remove()) return;
  enabler->OnModCleared.Unsubscribe(this, &LevelModManager::OnModWasCleared);
  Trace::Write("CurseRemoved", {{"room", RoomName(*enabler)}, {"curse", CurseOf(enabler)}});
  OnModRemoved.Raise(enabler);
}

// The old curse must come off before the reference is emptied, since RemoveMod finds it through
// that reference. A null segment, or a room with no curse or a cleared one, leaves no active
// enabler.
void LevelModManager::OnSwitchedLevel(LevelSegment* segment) {
  RemoveMod();
  _activeModEnabler = {};
  LevelModEnabler* enabler = segment ? segment->object().GetComponent<LevelModEnabler>() : nullptr;
  if (!enabler || !enabler->GetMod() || enabler->WasCleared()) return;
  _activeModEnabler = plat::Ref<LevelModEnabler>(enabler);
  ApplyMod();
}

// A report from a room that is no longer active is ignored. Listeners get OnModRemoved before
// OnModCleared, and the reference is emptied last so they can still ask for the active enabler;
// keeping it longer would let the next resume try to apply a finished curse.
void LevelModManager::OnModWasCleared(LevelModEnabler* enabler) {
  if (enabler != _activeModEnabler.get()) return;
  RemoveMod();
  Trace::Write("CurseCleared", {{"room", RoomName(*enabler)}, {"curse", CurseOf(enabler)}});
  OnModCleared.Raise(enabler);
  _activeModEnabler = {};
}

// With two curses listed, repeated calls give the first, the second, none, then the first again. A
// test curse that isn't in the list also leads to the first entry.
void LevelModManager::CycleTestMod() {
  std::size_t next = 0;
  if (_testMod)
    for (std::size_t i = 0; i < avaliableMods.size(); ++i)
      if (avaliableMods[i] == _testMod) next = i + 1;
  _testMod = next < avaliableMods.size() ? avaliableMods[next] : nullptr;
  Trace::Write("CurseTestMod", {{"curse", CurseName(_testMod)}});
}
