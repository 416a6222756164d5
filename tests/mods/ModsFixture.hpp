#pragma once
// The game scene with the power-ups' pieces at hand: the manager, the mod assets by name, and a
// display placed in the start room with a chosen list of offers.
#include <string>
#include <vector>

#include "../run/GameSceneFixture.hpp"
#include "mods/CharacterMod.hpp"
#include "mods/CharacterModData.hpp"
#include "mods/CharacterModManager.hpp"
#include "mods/CharacterModPickup.hpp"
#include "mods/CharacterModsDisplay.hpp"
#include "mods/CharacterModsPlatform.hpp"
#include "platform/scene/Object.h"
#include "snake/SnakeTailLink.hpp"
#include "snake/SnakeTailManager.hpp"
#include "world/LevelManager.hpp"
#include "world/LevelSegment.hpp"

namespace mods_test {

class ModsFixture : public run_test::GameSceneFixture {
 protected:
  CharacterModManager* Mods() const { return CharacterModManager::script(); }
  static CharacterModData* Data(const std::string& name) {
    return plat::Assets::Load<CharacterModData>("mods/" + name);
  }
  LevelSegment* StartRoom() const { return LevelManager::script()->GetActiveLevelSegment(); }
  SnakeTailManager* Tail() const { return SnakeTailManager::script(); }

  // A display in the start room offering `offers`, started.
  CharacterModsDisplay& PlaceDisplay(const std::vector<std::string>& offers, plat::Vec3 at = {0, 3, 0}) {
    plat::ObjectRef o = plat::CreateObject("Display", &StartRoom()->object());
    o->transform().SetPosition(at);
    CharacterModsDisplay& display = o->AddComponent<CharacterModsDisplay>();
    for (const std::string& name : offers) display._upgradeDatas.push_back(Data(name));
    display.platformTemplate = "mods/CharacterModsPlatform";
    Frames(1);
    return display;
  }
  // Starts the run upwards and lets the tail grow to `links` links.
  void GrowTail(int links) {
    Steer(GenericControlScheme::Direction::UP);
    ASSERT_TRUE(RunUntil([&] { return Tail()->GetLinkCount() >= links; }, 600));
  }
  // The mod riding on a link, if any.
  static CharacterMod* ModOn(const SnakeTailLink& link) { return dynamic_cast<CharacterMod*>(link.characterMod.get()); }
};

}  // namespace mods_test
