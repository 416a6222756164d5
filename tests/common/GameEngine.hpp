#pragma once
// A headless engine with the whole game installed, as tests and harnesses that play real content need
// it: a fresh in-memory preference store, English as the device's language, the null renderer,
// physics, the interface, the virtual audio device and the game's catalogue.
#include <memory>
#include <string>
#include <vector>

#include "content/Catalogue.hpp"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/backend/headless/NullVideo.h"
#include "platform/loc/Loc.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/InMemoryPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Ui.h"

inline std::unique_ptr<plat::Engine> MakeGameEngine() {
  plat::Assets::Clear();
  plat::PlayerPrefs::Install(std::make_unique<plat::InMemoryPrefs>());
  plat::Loc::SetDeviceLocales(std::vector<std::string>{"en-US"});
  plat::Backends backends;
  backends.video = std::make_unique<plat::NullVideo>();
  auto engine = std::make_unique<plat::Engine>(plat::EngineConfig{}, std::move(backends));
  plat::Renderer::Install(*engine);
  plat::Physics::Install(*engine);
  plat::Ui::Install(*engine);
  plat::AudioSystem::Install(*engine, std::make_unique<plat::VirtualAudioDevice>());
  content::RegisterCatalogue(*engine);
  return engine;
}
