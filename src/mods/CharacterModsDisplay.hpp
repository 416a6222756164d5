#pragma once
// A room's offer of power-ups: up to _maxUpgradeCount platforms in a row centred on the display, each
// with a power-up not yet taken in this run, in random order, each revealed with a burst. Taking one
// closes the offer: the platforms sink one after another, 0.1 s apart.
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace plat {
class FieldReader;
}  // namespace plat

class CharacterModData;
class CharacterModsPlatform;

class CharacterModsDisplay : public plat::Component {
 public:
  static constexpr float kCloseStagger = 0.1f;  // seconds per platform index

  std::vector<CharacterModData*> _upgradeDatas;  // this copy's own list of offers
  std::string platformTemplate;                  // a CharacterModsPlatform
  int _maxUpgradeCount = 3;
  int _distance = 3;
  std::string _revealEffect;  // a template placed on every platform as it appears, or none
  std::vector<plat::Ref<CharacterModsPlatform>> _platforms;

  void OnStart() override;
  void OnDestroy() override;

  // Drops the offers already taken in this run.
  void RemovedEnabledUpgrades();
  void CreateUpgrades(int count);
  void CloseDisplay();
  void OnObjectCollected();
  void RemoveEvents();
  bool IsClosed() const { return _closed; }
  // Its room's map cell and its own cell, which name the offer for the run.
  std::string OfferKey() const;

  // "_upgradeDatas" [{"asset"}], "platformTemplate", "_maxUpgradeCount", "_distance", "_revealEffect".
  void ReadFields(const plat::FieldReader& r);

 private:
  bool _closed = false;
};
