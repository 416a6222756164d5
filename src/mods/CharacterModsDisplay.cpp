/*
 * Builds a row of power-up platforms when the display starts, listens to each pickup's collect
 * event and closes the whole row on the first one. OnStart filters and shuffles the list before
 * building, because the platform count and the choice come from what is left. A taken offer is
 * recorded in the CharacterModManager under OfferKey, so a display built again at the same place
 * starts closed and spawns nothing.
 */
#include "mods/CharacterModsDisplay.hpp"

#include <algorithm>

#include "frame/Grid.hpp"
#include "frame/QuillfenExtensions.hpp"
#include "frame/Trace.hpp"
#include "mods/CharacterModData.hpp"
#include "mods/CharacterModManager.hpp"
#include "mods/CharacterModPickup.hpp"
#include "mods/CharacterModsPlatform.hpp"
#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "world/LevelSegment.hpp"

void CharacterModsDisplay::OnStart() {
  const CharacterModManager* mods = CharacterModManager::script();
  if (mods && mods->WasOfferClosed(OfferKey())) {
    // The snake chose here before the room was released and built again.
    _closed = true;
    Trace::Write("ModOfferTaken", {{"display", Trace::CellAt(transform().position())}});
    return;
  }
  RemovedEnabledUpgrades();
  QuillfenExtensions::Shuffle(_upgradeDatas);
  // With five entries left and a maximum of 3, three platforms appear; with two left, two. With
  // none left the row is empty, but the offer is still traced.
  CreateUpgrades(std::min(_maxUpgradeCount, static_cast<int>(_upgradeDatas.size())));
}

void CharacterModsDisplay::OnDestroy() { RemoveEvents(); }

void CharacterModsDisplay::RemovedEnabledUpgrades() {
  // Null entries go too, so CreateUpgrades can dereference whatever is left.
  std::erase_if(_upgradeDatas, [](const CharacterModData* data) { return !data || data->isEnabled; });
}

void CharacterModsDisplay::CreateUpgrades(int count) {
  plat::Engine& engine = plat::Engine::Current();
  const plat::TemplateRef prefab = engine.LoadTemplate(platformTemplate);
  const plat::TemplateRef reveal = _revealEffect.empty() ? plat::TemplateRef() : engine.LoadTemplate(_revealEffect);
  nlohmann::json offered = nlohmann::json::array();
  for (int i = 0; i < count; ++i) {
    plat::ObjectRef copy = plat::Spawn(prefab, transform().position(), {}, &object());
    CharacterModsPlatform* platform = copy ? copy->GetComponent<CharacterModsPlatform>() : nullptr;
    if (!platform) {
      // Each round uses the same template, so a wrong one would fail again: the build stops here,
      // without reveal or trace.
      plat::Log::Error("CharacterModsDisplay: \"" + platformTemplate + "\" is not a power-up platform template");
      if (copy) engine.Destroy(copy.get());
      return;
    }
    // Must come before GetCharacterMod, since Prepare is what spawns the pickup. If that fails,
    // the platform stays in the row without a pickup and there is nothing to subscribe to.
    platform->Prepare(*this, *_upgradeDatas[static_cast<std::size_t>(i)]);
    if (CharacterModPickup* pickup = platform->GetCharacterMod())
      pickup->OnCollect.Subscribe(this, &CharacterModsDisplay::OnObjectCollected);
    _platforms.emplace_back(platform);
    // Centres the row on the display: at distance 3, three platforms stand at x = -3, 0 and 3, and
    // two at -1.5 and 1.5.
    const float x = static_cast<float>(i * _distance) - static_cast<float>((count - 1) * _distance) * 0.5f;
    copy->transform().SetLocalPosition({x, 0, 0});
    offered.push_back(_upgradeDatas[static_cast<std::size_t>(i)]->ModName());
  }
  // The bursts are placed by world position, so they come after the platforms have been moved to
  // their places in the row.
  if (reveal)
    for (const plat::Ref<CharacterModsPlatform>& platform : _platforms)
      if (const CharacterModsPlatform* p = platform.get())
        plat::Spawn(reveal, p->transform().position(), {}, &object());
  Trace::Write("ModOffer", {{"display", Trace::CellAt(transform().position())}, {"mods", offered}});
}

std::string CharacterModsDisplay::OfferKey() const {
  const LevelSegment* room = object().GetComponentInParent<LevelSegment>();
  // The cell part keeps two displays in one room apart as long as they stand on different cells. A
  // display outside any room gets "-" as its room part.
  return (room ? room->mapPos.Key() : std::string("-")) + "@" + Cell::Nearest(transform().position()).Key();
}

// Runs for the first pickup taken. Dropping the listeners afterwards keeps a second collect from
// recording or closing the offer again.
void CharacterModsDisplay::OnObjectCollected() {
  if (CharacterModManager* mods = CharacterModManager::script()) mods->OfferClosed(OfferKey());
  CloseDisplay();
  RemoveEvents();
}

void CharacterModsDisplay::CloseDisplay() {
  if (_closed) return;
  _closed = true;
  // Platforms 0, 1 and 2 start to sink after 0, 0.1 and 0.2 s, but Close disarms each pickup
  // before its wait, so none can be taken in the meantime.
  for (std::size_t i = 0; i < _platforms.size(); ++i)
    if (CharacterModsPlatform* platform = _platforms[i].get()) platform->Close(kCloseStagger * static_cast<float>(i));
}

// Also called from OnDestroy, when platforms and pickups may be going as well, hence
// PeekUntilReleased at both steps. Calling it again after a collect is harmless.
void CharacterModsDisplay::RemoveEvents() {
  for (const plat::Ref<CharacterModsPlatform>& platform : _platforms)
    if (const CharacterModsPlatform* p = platform.PeekUntilReleased())
      if (CharacterModPickup* pickup = p->_characterMod.PeekUntilReleased())
        pickup->OnCollect.Unsubscribe(this, &CharacterModsDisplay::OnObjectCollected);
}

void CharacterModsDisplay::ReadFields(const plat::FieldReader& r) {
  if (const nlohmann::json* list = r.Raw("_upgradeDatas")) {
    if (!list->is_array()) {
      r.Error("_upgradeDatas", "expected a list of {\"asset\": name}");
    } else {
      // A valid list replaces the present one, while a missing field leaves it alone. A bad entry
      // is reported and skipped, and the others still load.
      _upgradeDatas.clear();
      for (const nlohmann::json& entry : *list) {
        const nlohmann::json* name = entry.is_object() && entry.contains("asset") ? &entry["asset"] : nullptr;
        CharacterModData* data =
            name && name->is_string() ? plat::Assets::Load<CharacterModData>(name->get<std::string>()) : nullptr;
        if (data)
          _upgradeDatas.push_back(data);
        else
          r.Error("_upgradeDatas", "each entry names a power-up asset: " + entry.dump());
      }
    }
  }
  r.Read("platformTemplate", platformTemplate);
  r.Read("_maxUpgradeCount", _maxUpgradeCount);
  r.Read("_distance", _distance);
  r.Read("_revealEffect", _revealEffect);
}
