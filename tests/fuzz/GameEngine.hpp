#pragma once
// One headless engine with the whole catalogue registered, made once per process: the harnesses that
// read game data (data assets, object templates) need every asset type and component factory, and
// building an engine per input would cost more than the reading.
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
#include "platform/scene/Engine.h"
#include "platform/ui/Ui.h"

namespace fuzz {

// Never destroyed: at exit the engine would outlive the registries its objects release into.
inline plat::Engine& GameEngine() {
  static plat::Engine& engine = *[] {
    plat::PlayerPrefs::Install(std::make_unique<plat::InMemoryPrefs>());
    plat::Loc::SetDeviceLocales(std::vector<std::string>{"en-US"});
    plat::Backends backends;
    backends.video = std::make_unique<plat::NullVideo>();
    auto e = std::make_unique<plat::Engine>(plat::EngineConfig{}, std::move(backends));
    plat::Renderer::Install(*e);
    plat::Physics::Install(*e);
    plat::Ui::Install(*e);
    plat::AudioSystem::Install(*e, std::make_unique<plat::VirtualAudioDevice>());
    content::RegisterCatalogue(*e);
    return e.release();
  }();
  return engine;
}

}  // namespace fuzz
