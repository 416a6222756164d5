#pragma once
// The level as the benches drive it: a headless engine with physics and the whole catalogue (so rooms
// carry their keys and pickups), a level manager, and the start room placed with its doorways open.
#include <memory>

#include "content/Catalogue.hpp"
#include "content/LevelContent.hpp"
#include "platform/physics/Physics.h"
#include "platform/prefs/InMemoryPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Engine.h"
#include "world/LevelManager.hpp"

struct BenchLevel {
  BenchLevel() {
    plat::PlayerPrefs::Install(std::make_unique<plat::InMemoryPrefs>());
    plat::Physics::Install(engine);
    content::RegisterCatalogue(engine);
    plat::ObjectRef level = engine.CreateObject("Level");
    manager = &content::AddLevel(*level);
    engine.Step();
    engine.Step();  // the start room is placed and its doorways opened
  }
  plat::Engine engine;
  LevelManager* manager = nullptr;
};
