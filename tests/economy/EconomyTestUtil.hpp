#pragma once
// Shared set-up of the economy tests: the common engine fixture (its preference store outlives the
// "process"), counted objects built in code, and a recorder for their events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../common/EngineFixture.hpp"
#include "content/Catalogue.hpp"
#include "content/EconomyContent.hpp"
#include "economy/CountedObject.hpp"
#include "platform/core/Event.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"

namespace economytest {

constexpr double kDt = 1.0 / 64;

// Records the amounts seen at each OnChange and the eased amounts seen at each OnEaseChange.
struct Seen {
  std::vector<int> changes;
  std::vector<int> eased;
  plat::LifetimeToken token;
  void Listen(CountedObject& c) {
    c.OnChange.Subscribe(plat::Owner(token), plat::ListenerKey("change"),
                         [this](CountedObject& o) { changes.push_back(o.Amount()); });
    c.OnEaseChange.Subscribe(plat::Owner(token), plat::ListenerKey("ease"),
                             [this](CountedObject& o) { eased.push_back(o.EaseAmount()); });
  }
};

class EconomyFixture : public EngineFixture {
 protected:
  EconomyFixture() {
    content::RegisterCatalogue(*engine);
    content::RegisterCatalogue(plat::Engine::Current());
  }
  // The engine goes first: its objects may still refer to the counted objects the test kept.
  ~EconomyFixture() override {
    engine.reset();
    kept.clear();
  }

  // A new process on the same store: the engine and the preference table start afresh. Counted
  // objects made by the test live for the process, so the test makes new ones after this.
  void Restart() {
    engine.reset();
    InstallPrefs();
    StartEngine();
    content::RegisterCatalogue(*engine);
  }

  template <class T>
  std::unique_ptr<T> Make(const std::string& saveId) {
    auto c = std::make_unique<T>();
    c->saveId = saveId;
    return c;
  }

  // A counted object that lives as long as the test's engine, for components that refer to it.
  template <class T>
  T* Keep(const std::string& saveId) {
    kept.push_back(Make<T>(saveId));
    return static_cast<T*>(kept.back().get());
  }

  void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds / kDt + 0.5)); }

  std::vector<std::unique_ptr<plat::DataAsset>> kept;
};

}  // namespace economytest
