#pragma once
// The level as the benches drive it: a headless engine with physics and the whole catalogue (so rooms
// carry their keys and pickups), a level manager, and the start room placed with its doorways open.
// With the renderer, on a null video device as headless game runs have it, a frame also gathers what
// it would draw.
#include <memory>

#include "content/Catalogue.hpp"
#include "content/LevelContent.hpp"
#include "platform/backend/headless/NullVideo.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/InMemoryPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "world/LevelManager.hpp"

struct BenchLevel {
  explicit BenchLevel(bool withRenderer = false) : engine(plat::EngineConfig{}, Backends(withRenderer)) {
    plat::PlayerPrefs::Install(std::make_unique<plat::InMemoryPrefs>());
    plat::Physics::Install(engine);
    if (withRenderer) plat::Renderer::Install(engine);
    content::RegisterCatalogue(engine);
    plat::ObjectRef level = engine.CreateObject("Level");
    manager = &content::AddLevel(*level);
    engine.Step();
    engine.Step();  // the start room is placed and its doorways opened
  }
  static plat::Backends Backends(bool withRenderer) {
    plat::Backends b;
    if (withRenderer) b.video = std::make_unique<plat::NullVideo>();
    return b;
  }
  plat::Engine engine;
  LevelManager* manager = nullptr;
};
