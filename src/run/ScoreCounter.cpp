/*
 * Feeds one score stat to two outputs: the eased amount goes to the text with a punch, and the raw
 * amount goes to the trace. Creation first resets the stat and takes its values as a baseline, and
 * only then subscribes, so the handlers see changes of the new run alone. Each output remembers
 * its last value and drops repeats.
 */
#include "run/ScoreCounter.hpp"

#include <string>

#include "economy/PeakStat.hpp"
#include "frame/Trace.hpp"
#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "ui/ColorSwatch.hpp"

namespace {
const plat::ListenerKey kEaseKey("ScoreCounter.ScoreEaseChanged");
const plat::ListenerKey kPeakKey("ScoreCounter.ScoreEasePeakChanged");
const plat::ListenerKey kChangeKey("ScoreCounter.ScoreChanged");
}  // namespace

void ScoreCounter::OnCreate() {
  PeakStat* score = _scoreStat;
  if (!score) return;
  score->StartNewSession();
  const int before = score->Amount();
  score->Reset();
  _shown = score->EaseAmount();
  // Seeding with the old amount lets the call below write the reset: after a run of 37, 37 differs
  // from 0 and a 0 is traced. If the old amount was 0 already, nothing is written.
  _traced = before;
  ScoreChanged(*score);  // the last run's score gives way to 0
  if (plat::Text* text = _score.get()) text->SetText(std::to_string(_shown));
  score->OnEaseChange.Subscribe(plat::Owner(this), kEaseKey, [this](CountedObject& s) { ScoreEaseChanged(s); });
  score->OnEasePeakChanged.Subscribe(plat::Owner(this), kPeakKey, [this](int a) { ScoreEasePeakChanged(a); });
  score->OnChange.Subscribe(plat::Owner(this), kChangeKey, [this](CountedObject& s) { ScoreChanged(s); });
}

void ScoreCounter::OnDestroy() { StopListening(); }

void ScoreCounter::StopListening() {
  if (!_scoreStat) return;
  _scoreStat->OnEaseChange.Unsubscribe(plat::Owner(this), kEaseKey);
  _scoreStat->OnEasePeakChanged.Unsubscribe(plat::Owner(this), kPeakKey);
  _scoreStat->OnChange.Unsubscribe(plat::Owner(this), kChangeKey);
}

void ScoreCounter::ScoreEaseChanged(CountedObject& score) {
  // The score may report one value twice: a second punch would start from the first one's end.
  const int amount = score.EaseAmount();
  if (amount == _shown) return;
  _shown = amount;
  plat::Text* text = _score.get();
  if (!text) return;
  text->SetText(std::to_string(amount));
  // Earlier tweens on the text end here, so two punches never move it at once.
  plat::Tweens::KillTweens(&text->object(), true);
  plat::Tweens::PunchPosition(text->object(), {0, kPunchHeight, 0}, kPunchTime, kPunchVibrato, kPunchElasticity);
}

// The subscription goes even when there is no text or colour to change.
void ScoreCounter::ScoreEasePeakChanged(int) {
  // Once per run: from here on the score is the best score.
  if (_scoreStat) _scoreStat->OnEasePeakChanged.Unsubscribe(plat::Owner(this), kPeakKey);
  if (plat::Text* text = _score.get(); text && _highscoreColor) text->SetColor(_highscoreColor->color);
}

void ScoreCounter::ScoreChanged(CountedObject& score) {
  const int amount = score.Amount();
  if (amount == _traced) return;
  _traced = amount;
  // Without a stat to ask, the amount itself stands in as the best.
  Trace::Write("ScoreChanged", {{"score", amount}, {"best", _scoreStat ? _scoreStat->GetPeak() : amount}});
}

void ScoreCounter::ReadFields(const plat::FieldReader& r) {
  r.ReadAsset("_scoreStat", _scoreStat);
  r.ReadRef("_score", _score);
  r.ReadAsset("_highscoreColor", _highscoreColor);
}
