#pragma once
// The score on screen: it counts up with the score, jumps a little at every point, and turns to the
// best-score colour once this run passes the old best. Created with the game scene, it starts a new
// run of the score (0, best so far remembered).
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

class ColorSwatch;
class CountedObject;
class PeakStat;
namespace plat {
class FieldReader;
class Text;
}  // namespace plat

class ScoreCounter : public plat::Component {
 public:
  static constexpr float kPunchHeight = 20;
  static constexpr float kPunchTime = 0.2f;
  static constexpr int kPunchVibrato = 10;
  static constexpr float kPunchElasticity = 1;

  PeakStat* _scoreStat = nullptr;
  plat::Ref<plat::Text> _score;
  const ColorSwatch* _highscoreColor = nullptr;

  // _scoreStat, _highscoreColor {"asset"}; _score {"ref"}.
  void ReadFields(const plat::FieldReader& r);

  // New session, score 0, then listening to the score.
  void OnCreate() override;
  void OnDestroy() override;

  void ScoreEaseChanged(CountedObject& score);
  void ScoreEasePeakChanged(int amount);
  void ScoreChanged(CountedObject& score);

 private:
  void StopListening();
  int _shown = 0;   // the eased value on screen
  int _traced = 0;  // the last amount written to the trace
};
