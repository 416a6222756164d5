/*
 * Fills a short queue of upcoming room templates and hands them out in the order they were chosen.
 * Choosing a room starts a routine that takes its template from the store or loads it over several
 * frames, queues the result and asks for the next room, so the chain runs until the queue is full.
 * Taking an entry out starts the chain again. The queue belongs to the component, while the store
 * of loaded templates is shared by the caches of one engine, so a room met before needs no second
 * load.
 */
#include "world/LevelManagerLevelCaching.hpp"

#include "frame/Trace.hpp"
#include "platform/core/Log.h"
#include "platform/scene/Blueprint.h"
#include "platform/scene/PerEngine.h"
#include "world/LevelManager.hpp"
#include "world/LevelRandomizer.hpp"
#include "world/LevelSegment.hpp"
#include "world/LevelStats.hpp"
#include "world/RoomData.hpp"

namespace {
constexpr const char* kNotFound = "Asset was not found";
}  // namespace

std::string LevelManagerLevelCaching::TemplateNameOf(const std::string& levelPath) { return "rooms/" + levelPath; }

std::map<std::string, plat::TemplateRef>& LevelManagerLevelCaching::LoadedTemplateSegments() {
  // Class-wide and kept across scene loads; per engine, because a template names one engine's entry.
  static plat::PerEngine<std::map<std::string, plat::TemplateRef>> templates;
  return templates.Get();
}

plat::TemplateRef LevelManagerLevelCaching::GetSegmentTemplate(const std::string& levelPath) const {
  const auto& stored = LoadedTemplateSegments();
  auto it = stored.find(TemplateNameOf(levelPath));
  return it == stored.end() ? plat::TemplateRef{} : it->second;
}

void LevelManagerLevelCaching::SaveSegmentTemplate(const std::string& levelPath, plat::TemplateRef segmentTemplate) {
  LoadedTemplateSegments()[TemplateNameOf(levelPath)] = std::move(segmentTemplate);
}

// Takes a full template name, as a memo holds it, so no prefix is added. A failed load leaves the
// store as it was and is not listed among the failed paths.
plat::TemplateRef LevelManagerLevelCaching::LoadAgain(const std::string& templateName) {
  plat::TemplateRef t = plat::Engine::Current().LoadTemplate(templateName);
  if (t) LoadedTemplateSegments()[templateName] = t;
  return t;
}

int LevelManagerLevelCaching::ReleaseTemplatesExcept(const std::set<std::string>& inUse) {
  std::set<std::string> keep = inUse;
  // Queued rooms are not built yet, so `inUse` cannot name them, but GetCachedSegment will still
  // hand them out.
  for (const CachedSegment& c : _cachedSegments) keep.insert(c.segment.name());
  nlohmann::json released = nlohmann::json::array();
  auto& stored = LoadedTemplateSegments();
  for (auto it = stored.begin(); it != stored.end();) {
    if (keep.count(it->first)) {
      ++it;
      continue;
    }
    plat::Engine::Current().ForgetTemplate(it->first);
    plat::Blueprint::Forget(it->first);
    released.push_back(it->first);
    // The name is used by the calls above before the entry that owns it goes. erase returns the
    // next entry, so this branch does not advance the iterator itself.
    it = stored.erase(it);
  }
  if (!released.empty()) Trace::Write("RoomTemplatesReleased", {{"templates", released}});
  return static_cast<int>(released.size());
}

std::vector<std::string> LevelManagerLevelCaching::StoredTemplateNames() const {
  std::vector<std::string> names;
  for (const auto& [name, t] : LoadedTemplateSegments()) names.push_back(name);
  return names;
}

bool LevelManagerLevelCaching::IsRoomTemplate(const plat::TemplateRef& t) {
  if (!t) return false;
  // Rooms from the room builder carry their segment on the root; templates made in code are trusted.
  const std::shared_ptr<const plat::Blueprint> bp = plat::Blueprint::Load(t.name());
  if (!bp) return true;
  // The records, not nodes(): this runs in the frame that finished the load.
  for (std::size_t k = 0; k < bp->ComponentCount() && bp->ComponentNode(k) == 0; ++k)
    if (bp->ComponentType(k).ends_with("Segment")) return true;
  return false;
}

void LevelManagerLevelCaching::Failed(const std::string& levelPath) {
  plat::Log::Error(kNotFound);
  _failedPaths.push_back(levelPath);
}

void LevelManagerLevelCaching::OnStart() { LoadNextSegmentToCache(); }

void LevelManagerLevelCaching::LoadNextSegmentToCache() {
  // One load at a time keeps the queue in the order of choice. With a _cacheSize of 2, one queued
  // entry lets a load start and two stop it.
  if (static_cast<int>(_cachedSegments.size()) >= _cacheSize || _isLoadingToCache) return;
  LevelRandomizer* randomizer = _levelRandomizer.get();
  LevelManager* manager = _levelManager.get();
  const LevelStats* stats = manager ? manager->GetStats() : nullptr;
  if (!randomizer || !stats) {
    if (!_reportedNoRoom) plat::Log::Error("The room cache has no room chooser or statistics: no room can follow");
    _reportedNoRoom = true;
    return;
  }
  const LevelSegment* active = manager->GetActiveLevelSegment();
  const Cell p = active ? active->mapPos : Cell{};
  RoomData* room = randomizer->GetRandomSegmentByChanceMethod(randomizer->GetAllSegments(), *stats, p);
  // Runs after the choice, so the new room loses one step at once: put in quarantine with 10, it
  // stands at 9 when the next choice is made.
  randomizer->QuarantineDecay();
  if (!room) {
    // The chooser has logged why; a load of nothing would only fail.
    _reportedNoRoom = true;
    return;
  }
  plat::StartRoutine(*this, LoadSegmentToCacheRoutine(room));
}

plat::Task LevelManagerLevelCaching::LoadSegmentToCacheRoutine(RoomData* roomData) {
  const std::string levelPath = roomData->GetLevelToLoad();
  plat::Log::Info("Room to cache: " + levelPath);
  plat::TemplateRef segment = GetSegmentTemplate(levelPath);
  if (!segment) {
    // Set before the wait, because GetCachedSegment may ask for another load in the frames until
    // this one is done.
    _isLoadingToCache = true;
    ++_startedLoads;
    const plat::AsyncTemplateOp op = plat::Engine::Current().LoadTemplateAsync(TemplateNameOf(levelPath));
    while (!op.isDone()) co_await plat::NextFrame{};
    segment = op.result();
    if (!IsRoomTemplate(segment)) segment = {};
    if (segment)
      SaveSegmentTemplate(levelPath, segment);
    else
      Failed(levelPath);
  }
  // A failed load is queued too, with no template. It takes up a place, so a missing room cannot
  // keep the chain loading without end.
  _cachedSegments.push_back({levelPath, segment});
  // Must be cleared before the next call, whose guard would otherwise return at once and end the
  // chain.
  _isLoadingToCache = false;
  LoadNextSegmentToCache();
}

plat::TemplateRef LevelManagerLevelCaching::GetCachedSegment() {
  if (_cachedSegments.empty()) return {};
  CachedSegment oldest = std::move(_cachedSegments.front());
  // The entry leaves the queue before the next load is asked for; with 2 of 2 still queued, the
  // cache would count as full.
  _cachedSegments.pop_front();
  LoadNextSegmentToCache();
  return oldest.segment;
}

// Bypasses the queue and blocks until the template is there. A failure is not stored, so the next
// call for the same path tries to load it again.
plat::TemplateRef LevelManagerLevelCaching::GetSegment(RoomData& roomData) {
  const std::string levelPath = roomData.GetLevelToLoad();
  if (plat::TemplateRef stored = GetSegmentTemplate(levelPath)) return stored;
  plat::TemplateRef loaded = plat::Engine::Current().LoadTemplate(TemplateNameOf(levelPath));
  if (!IsRoomTemplate(loaded)) {
    Failed(levelPath);
    return {};
  }
  SaveSegmentTemplate(levelPath, loaded);
  return loaded;
}
