/*
 * Chooses which music layers sound. A room switch and a change of the best score both end in
 * PlayFor, which tests each layer with Matches and fades it in or out. PlayFor also remembers the
 * room's kind and curse state, because a score change brings no room of its own and has to reuse
 * them.
 */
#include "presentation/SoundSwitcher.hpp"

#include <algorithm>

#include "economy/PeakStat.hpp"
#include "platform/scene/Engine.h"
#include "presentation/IRoomSwitches.hpp"

void SoundSwitcher::OnStart() {
  if (_highscore) _highscore->OnPeakChanged.Subscribe(this, &SoundSwitcher::HighscoreChanged);
  // A level manager that is already set wins; the scene is searched only without one. This has to
  // precede the cast, which would otherwise find nothing to subscribe to.
  if (!_levelManager) _levelManager = plat::FindImplementer<IRoomSwitches>();
  if (auto* rooms = dynamic_cast<IRoomSwitches*>(_levelManager.get()))
    rooms->RoomSwitches().Subscribe(this, &SoundSwitcher::RoomSwitched);
}

void SoundSwitcher::OnDestroy() {
  if (auto* rooms = dynamic_cast<IRoomSwitches*>(_levelManager.PeekUntilReleased()))
    rooms->RoomSwitches().Unsubscribe(this, &SoundSwitcher::RoomSwitched);
}

void SoundSwitcher::RoomSwitched(LevelSegment* room) {
  const auto* rooms = dynamic_cast<const IRoomSwitches*>(_levelManager.get());
  // A null room leaves the current layers and the remembered room as they are.
  if (!room || !rooms) return;
  PlayFor(rooms->RoomKindOf(*room), rooms->IsRoomCursed(*room));
}

void SoundSwitcher::HighscoreChanged(int) {
  // Before the first room there is no kind to match, so the change is dropped. The event's number
  // is ignored, since PlayFor reads the score itself.
  if (_hasRoom) PlayFor(_lastKind, _lastCursed);
}

float SoundSwitcher::GetTime() const {
  float time = 0;
  for (const Item& item : _items) {
    const SoundFader* fader = item.soundFader.get();
    const plat::AudioSource* source = fader ? fader->GetSource() : nullptr;
    // The source's own state: a layer fading out still carries the beat.
    if (source && source->isPlaying()) time = source->time();
  }
  return time;
}

bool SoundSwitcher::Matches(const Item& item, const RoomGeneratorSettings* kind, bool cursed, int score,
                            bool beaten) const {
  const auto& kinds = item.useForRoomGeneratorSettings;
  // An empty list matches no room, so such a layer is only ever stopped.
  if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) return false;
  // The minimum is inclusive: with minScore 10 a score of 9 fails and 10 passes.
  if (score < item.minScore) return false;
  if (item.cursedMode != cursed) return false;
  if (item.highscore == HighscoreMode::Yes && !beaten) return false;
  if (item.highscore == HighscoreMode::No && beaten) return false;
  return true;
}

void SoundSwitcher::PlayFor(const RoomGeneratorSettings* kind, bool cursed) {
  _hasRoom = true;
  _lastKind = kind;
  _lastCursed = cursed;
  // Read once before the loop, because Play and Stop below may change which layers are playing,
  // and the joining layers must share one position.
  const float time = GetTime();
  const int score = _highscore ? _highscore->Amount() : 0;
  const bool beaten = _highscore && _highscore->WasPeakReached();
  for (Item& item : _items) {
    SoundFader* fader = item.soundFader.get();
    if (!fader) continue;
    if (Matches(item, kind, cursed, score, beaten)) {
      // dontUseFade overrides fadeInTime: the layer is started with a fade of 0.
      const float fadeTime = item.dontUseFade ? 0 : item.fadeInTime;
      fader->Play(item.dontMatchBeat ? SoundFader::kFromStart : time, fadeTime);
      // Spent by the first match: that call passes kFromStart, and later ones pass the shared
      // time.
      item.dontMatchBeat = false;
    } else {
      fader->Stop(kStopFadeTime);
    }
  }
}
