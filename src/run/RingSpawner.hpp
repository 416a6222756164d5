#pragma once
// Sends out rings one after another from a point of the interface, alternating dark and light,
// faster and closer together over the first two seconds; the oldest ring goes once too many are
// out. Stopping shrinks every ring away, one after another.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Routine.h"
#include "platform/tween/TweenHandle.h"

class ColorSwatch;
class HighscoreRing;

namespace plat {
class FieldReader;
}

class RingSpawner : public plat::Component {
 public:
  static constexpr float kRampSeconds = 2;

  bool autoStart = false;
  plat::TemplateRef _highscoreRingTemplate;  // a HighscoreRing
  const ColorSwatch* lightColor = nullptr;
  const ColorSwatch* darkColor = nullptr;
  std::vector<plat::Ref<HighscoreRing>> _rings;  // the live rings, oldest first
  plat::Ref<plat::Object> ringSpawnTransform;    // where rings are created; its own object if not set
  int destroyCount = 3;
  float startRingExpandSpeed = 1;
  float startSpawnDelay = 0.5f;
  float ringExpandSpeed = 2;
  float spawnDelay = 0.3f;
  float ringSize = 3600;
  float hideTime = 0.8f;
  float hideRingStagger = 0.1f;
  int _currentRingColor = 0;

  // autoStart, _highscoreRingTemplate (a template name), lightColor, darkColor {"asset"},
  // ringSpawnTransform {"ref"}, destroyCount, startRingExpandSpeed, startSpawnDelay, ringExpandSpeed,
  // spawnDelay, ringSize, hideTime, hideRingStagger.
  void ReadFields(const plat::FieldReader& r);

  void OnStart() override;
  void StartAnimation();
  void StopAnimation();
  void KillTweens();
  void ResetTimer();
  // A copy of the ring template under ringSpawnTransform, in the next colour; none without a template.
  HighscoreRing* GetRing();
  // Dark for even counts, light for odd ones: the first ring is dark.
  plat::Color GetNextRingColor();
  void OnDestroyRing(HighscoreRing* ring);

  float CurrentExpandSpeed() const { return _currentExpandSpeed; }
  float CurrentSpawnDelay() const { return _currentSpawnDelay; }
  bool IsSpawning() const { return plat::IsRunning(_routine); }

 private:
  plat::Task RingRoutine();
  // Drops rings that are already gone (destroyed with something else).
  void PruneRings();

  float _currentExpandSpeed = 1;
  float _currentSpawnDelay = 0.5f;
  plat::TweenHandle _expandSpeedTween;
  plat::TweenHandle _spawnDelayTween;
  plat::RoutineHandle _routine;
};
