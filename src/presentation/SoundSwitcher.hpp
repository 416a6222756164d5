#pragma once
// Layered music: each item is a layer (a SoundFader) with the rooms, curse state and scores it plays
// for. On every room switch, curse removal and change of the best score the matching layers fade in,
// the others fade out, and a layer that joins starts where the playing ones are, on their beat.
//
// It hears the room switches through the scene's IRoomSwitches (the level manager) and passes the
// active room's facts to PlayFor; changes of the best score replay the last room's facts themselves.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "presentation/SoundFader.hpp"

class LevelSegment;
class PeakStat;
class RoomGeneratorSettings;

class SoundSwitcher : public plat::Component {
 public:
  enum class HighscoreMode { No = 0, Yes = 1, Ignore = 2 };
  static constexpr float kStopFadeTime = 3;

  struct Item {
    std::vector<const RoomGeneratorSettings*> useForRoomGeneratorSettings;  // room kinds
    int minScore = 0;
    plat::Ref<SoundFader> soundFader;
    bool cursedMode = false;
    HighscoreMode highscore = HighscoreMode::Ignore;  // Yes: only once the best is beaten; No: only before
    bool dontMatchBeat = false;                       // one-shot: the next start is at the clip's beginning
    float fadeInTime = 0;
    bool dontUseFade = false;
  };

  PeakStat* _highscore = nullptr;  // the run's score and the best score
  std::vector<Item> _items;
  plat::Ref<plat::Component> _levelManager;  // an IRoomSwitches: the scene's when not set; none without rooms

  // Subscribed before the level manager's own start raises the first room switch.
  void OnStart() override;
  void OnDestroy() override;
  void RoomSwitched(LevelSegment* room);

  // The layers for a room of this kind, cursed (a level mod that is not cleared) or not. The score is
  // the current amount of _highscore, "beaten" whether this run set a new best (none: 0, not beaten).
  void PlayFor(const RoomGeneratorSettings* kind, bool cursed);
  // Where the music is: the position of the last playing layer in list order (0 when none plays).
  float GetTime() const;

 private:
  void HighscoreChanged(int peak);
  bool Matches(const Item& item, const RoomGeneratorSettings* kind, bool cursed, int score, bool beaten) const;

  bool _hasRoom = false;
  const RoomGeneratorSettings* _lastKind = nullptr;
  bool _lastCursed = false;
};
