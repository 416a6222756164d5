#pragma once
// The label that shows a peak stat's best (the best score). While a run's score counts up past the
// best, the label counts up with it; it never shows more than the stored best, and never goes down
// during its life.
#include <string>

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace plat {
class FieldReader;
class Text;
}  // namespace plat

class CountedObject;
class PeakStat;

class PeakStatUIUpdater : public plat::Component {
 public:
  PeakStat* peakStat = nullptr;
  plat::Ref<plat::Text> textComponent;
  std::string text;  // template with "[COINS]"; empty shows the number alone

  // peakStat {"asset"}; textComponent {"ref"}; text.
  void ReadFields(const plat::FieldReader& r);

  void OnStart() override;
  void OnDestroy() override;
  int ShownPeak() const { return _shownPeak; }

 private:
  void OnEaseChanged(CountedObject& changed);
  void OnPeakChanged(int peak);
  void Refresh();

  int _shownPeak = 0;
};
