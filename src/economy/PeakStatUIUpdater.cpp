/*
 * Feeds a label from two signals of one stat: the count-up of its amount and a change of its
 * stored best. Both handlers ignore their arguments and reread the stat in Refresh, so the order
 * in which the signals arrive doesn't matter.
 */
#include "economy/PeakStatUIUpdater.hpp"

#include <algorithm>

#include "economy/CurrencyUIUpdater.hpp"
#include "economy/PeakStat.hpp"
#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"

void PeakStatUIUpdater::OnStart() {
  if (!peakStat) {
    plat::Log::Warning("The best-score label " + object().name() + " has no stat to show");
    return;
  }
  // Seeding with the stored best keeps the label from starting at 0 and climbing to it.
  _shownPeak = peakStat->GetPeak();
  peakStat->OnEaseChange.SubscribeOnce(this, &PeakStatUIUpdater::OnEaseChanged);
  peakStat->OnPeakChanged.SubscribeOnce(this, &PeakStatUIUpdater::OnPeakChanged);
  Refresh();
}

void PeakStatUIUpdater::OnDestroy() {
  if (!peakStat) return;
  peakStat->OnEaseChange.Unsubscribe(this, &PeakStatUIUpdater::OnEaseChanged);
  peakStat->OnPeakChanged.Unsubscribe(this, &PeakStatUIUpdater::OnPeakChanged);
}

void PeakStatUIUpdater::OnEaseChanged(CountedObject&) { Refresh(); }

void PeakStatUIUpdater::OnPeakChanged(int) { Refresh(); }

// With 100 shown and a stored best of 150, a count-up at 40 leaves 100, one at 130 shows 130, and
// one at 170 stops at 150.
void PeakStatUIUpdater::Refresh() {
  // The best is stored the moment the score passes it; the label follows the score's count-up.
  _shownPeak = std::max(_shownPeak, std::min(peakStat->EaseAmount(), peakStat->GetPeak()));
  if (plat::Text* t = textComponent.get()) t->SetText(CurrencyUIUpdater::FormatText(text, _shownPeak));
}

void PeakStatUIUpdater::ReadFields(const plat::FieldReader& r) {
  r.ReadAsset("peakStat", peakStat);
  r.ReadRef("textComponent", textComponent);
  r.Read("text", text);
}
