#pragma once
// Keeps the templates of the next rooms loaded ahead, so a new room never waits for storage. The next
// room is chosen when its load starts (with the map position of the room the snake is in then), up to
// _cacheSize rooms ahead. A loaded template is stored for the process until no built room and no
// cache entry uses it; the level manager then has it released (rooms released far behind remember
// only its name and load it again when they are built anew).
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Routine.h"

class LevelManager;
class LevelRandomizer;
class RoomData;

class LevelManagerLevelCaching : public plat::Component {
 public:
  struct CachedSegment {
    std::string levelPath;
    plat::TemplateRef segment;  // none: the load failed (skipped when its turn comes)
  };

  plat::Ref<LevelRandomizer> _levelRandomizer;
  plat::Ref<LevelManager> _levelManager;
  int _cacheSize = 2;

  void OnStart() override;

  // A start room's template, loaded at once when it is not stored yet; none (logged) when missing.
  plat::TemplateRef GetSegment(RoomData& roomData);
  // The oldest cached template (which starts the next load), or none when the cache is empty or that
  // entry failed to load.
  plat::TemplateRef GetCachedSegment();
  // Chooses and starts loading the next room unless the cache is full or a load is running.
  void LoadNextSegmentToCache();

  // The process-wide store of loaded room templates, by level path.
  plat::TemplateRef GetSegmentTemplate(const std::string& levelPath) const;
  void SaveSegmentTemplate(const std::string& levelPath, plat::TemplateRef segmentTemplate);
  // A template a remembered room names, loaded again and stored (none when it cannot be loaded).
  plat::TemplateRef LoadAgain(const std::string& templateName);
  // Releases every stored template that neither a name in `inUse` (the built rooms') nor an entry
  // of the cache uses, from the store, the engine and the file cache (templates made in code stay
  // registered). Returns how many were released.
  int ReleaseTemplatesExcept(const std::set<std::string>& inUse);
  // The template names stored now, sorted.
  std::vector<std::string> StoredTemplateNames() const;

  // Where the room builder's template of a level path is found ("regular/room03_easy" ->
  // "rooms/regular/room03_easy").
  static std::string TemplateNameOf(const std::string& levelPath);

  const std::deque<CachedSegment>& GetCachedSegments() const { return _cachedSegments; }
  bool IsLoadingToCache() const { return _isLoadingToCache; }
  // Loads from storage started by the cache (a stored template needs none).
  int GetStartedLoads() const { return _startedLoads; }
  // Level paths whose template could not be found, in the order they failed.
  const std::vector<std::string>& GetFailedPaths() const { return _failedPaths; }

 private:
  plat::Task LoadSegmentToCacheRoutine(RoomData* roomData);
  // A loaded template is kept only if it is a room; anything else counts as not found.
  static bool IsRoomTemplate(const plat::TemplateRef& t);
  static std::map<std::string, plat::TemplateRef>& LoadedTemplateSegments();  // by template name
  void Failed(const std::string& levelPath);

  std::deque<CachedSegment> _cachedSegments;
  bool _isLoadingToCache = false;
  int _startedLoads = 0;
  bool _reportedNoRoom = false;
  std::vector<std::string> _failedPaths;
};
