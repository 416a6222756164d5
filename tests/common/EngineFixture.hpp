#pragma once
// The common set-up of engine tests: a fresh headless engine (1/64 s frames unless the test says
// otherwise), a fresh in-memory preference store whose rows and write log the test can read, and a
// capture of every log line (still written to stderr). Frames, game time and "until" run through
// the shared helpers of platform/testing.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/InMemoryPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Engine.h"
#include "platform/testing/Frames.h"

class EngineFixture : public ::testing::Test {
 public:
  explicit EngineFixture(plat::EngineConfig config = {}, plat::Backends backends = {}) {
    InstallPrefs();
    StartEngine(config, std::move(backends));
  }
  // The engine goes before the store it writes to.
  ~EngineFixture() override { engine.reset(); }

  // A new engine in place of the current one (the old one is gone first).
  void StartEngine(plat::EngineConfig config = {}, plat::Backends backends = {}) {
    engine.reset();
    engine = std::make_unique<plat::Engine>(config, std::move(backends));
  }
  // A new preference backend on the same store: a restart reads what the last "process" wrote.
  void InstallPrefs() { plat::PlayerPrefs::Install(std::make_unique<plat::InMemoryPrefs>(store)); }

  void RunFrames(int n) { plat::testkit::RunFrames(*engine, n); }
  // The whole frames it takes for `seconds` of game time to pass.
  void RunFor(double seconds) { plat::testkit::RunFor(*engine, seconds); }
  // Steps until `done` holds; a failure naming `what` and the frame reached when `maxFrames` ran out.
  ::testing::AssertionResult RunUntil(const std::function<bool()>& done, int maxFrames,
                                      std::string_view what = "the condition") {
    const plat::testkit::UntilResult r = plat::testkit::RunUntil(*engine, done, maxFrames);
    if (r) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << " did not hold within " << maxFrames << " frames (stopped at frame "
                                         << r.lastFrame << ")";
  }

  std::vector<plat::PrefsOp>& ops() { return store->log; }
  std::map<std::string, plat::PrefEntry, std::less<>>& rows() { return store->rows; }
  // The stored entry under `key`, or none.
  const plat::PrefEntry* Row(const std::string& key) {
    auto it = rows().find(key);
    return it == rows().end() ? nullptr : &it->second;
  }

  plat::LogCapture log{/*passThrough=*/true};
  std::shared_ptr<plat::InMemoryPrefs::Store> store = std::make_shared<plat::InMemoryPrefs::Store>();
  std::unique_ptr<plat::Engine> engine;
};
