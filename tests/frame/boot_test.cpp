// Scene loaders, the entry loader, the first-session flag and the splash's choice of scene.
#include <gtest/gtest.h>

#include "frame/EntryLoader.hpp"
#include "frame/FirstSession.hpp"
#include "frame/QuillfenLogo.hpp"
#include "frame/QuillfenLogoLastLoadedScene.hpp"
#include "frame/SceneLoader.hpp"
#include "platform/core/Log.h"
#include "platform/prefs/InMemoryPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Engine.h"

using namespace plat;

namespace {

class BootTest : public ::testing::Test {
 protected:
  // Settings are kept in memory, so each test starts with none stored. The four scenes have empty
  // builders; a name outside this list, such as "nowhere" or "removed", counts as unknown.
  void SetUp() override {
    PlayerPrefs::Install(std::make_unique<InMemoryPrefs>());
    for (const char* name : {"a", "b", "game", "preloader"}) engine.RegisterScene(name, [] {});
  }
  SceneLoader& MakeLoader(const std::string& scene, LoadMode mode, bool once = false) {
    ObjectRef o = engine.CreateObject("loader");
    o->SetActive(false);  // configure before its creation step
    SceneLoader& l = o->AddComponent<SceneLoader>();
    l._level.name = scene;
    l._mode = mode;
    l._onlyAllowOnce = once;
    // With no function set, the loader does not start by itself, and each test chooses the moment
    // by calling Run().
    l._function = SceneLoader::Function::None;
    // A single-mode load closes the current scene. Without this the loader would go with it, and
    // the reference returned here would dangle.
    KeepAcrossScenes(o.get());
    o->SetActive(true);
    l.onSceneLoaded.Subscribe(Owner::Process(), ListenerKey("count"), [this] { ++raised; });
    return l;
  }
  Engine engine;
  // Shared by all loaders of a test, so it is set back to 0 before each load that is judged by
  // itself.
  int raised = 0;
};

TEST_F(BootTest, LoaderRulesForOnceAdditiveAndUnknownScenes) {
  SceneLoader& once1 = MakeLoader("a", LoadMode::Single, true);
  SceneLoader& once2 = MakeLoader("a", LoadMode::Single, true);
  once1.Run();
  // Runs before the engine has stepped, so the once rule has to hold from the moment the first
  // loader runs, not from when the scene is open.
  once2.Run();
  EXPECT_EQ(raised, 1) << "a scene loaded once by one loader is not loaded again by another";
  engine.Step();
  EXPECT_EQ(engine.ActiveScene().name, "a");

  SceneLoader& additive = MakeLoader("a", LoadMode::Additive);
  raised = 0;
  additive.Run();
  engine.Step();
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(engine.OpenScenes().size(), 1u) << "an additive load of an open scene only reports";

  SceneLoader& single = MakeLoader("a", LoadMode::Single);
  raised = 0;
  // Scene "a" is already active, so its name could not show a reload. A new handle does.
  const int handleBefore = engine.ActiveScene().handle;
  single.Run();
  engine.Step();
  EXPECT_EQ(raised, 1);
  EXPECT_NE(engine.ActiveScene().handle, handleBefore) << "a single-mode loader always loads";

  SceneLoader& unknown = MakeLoader("nowhere", LoadMode::Single);
  raised = 0;
  LogCapture capture;
  unknown.Run();
  engine.Step();
  EXPECT_EQ(raised, 0) << "a failed load is not reported as loaded";
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

TEST_F(BootTest, AsyncLoaderReportsOnlyWhenTheLoadIsDone) {
  SceneLoader& l = MakeLoader("b", LoadMode::Single);
  l.SetMethod(SceneLoader::Method::Async);
  l.Run();
  engine.Step();
  EXPECT_EQ(raised, 0);
  // Waits at most four more frames, so a load that does not finish fails the test instead of
  // hanging it.
  for (int i = 0; i < 4 && raised == 0; ++i) engine.Step();
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(engine.ActiveScene().name, "b");
}

TEST_F(BootTest, DelayedLoaderWaitsItsDelay) {
  SceneLoader& l = MakeLoader("b", LoadMode::Single);
  l._delay = 0.5f;
  l.Run();
  // A frame lasts 1/64 s, so 31 frames give 0.484 s, still short of 0.5 s. The 32nd reaches the
  // delay, and the 33rd leaves a frame to spare.
  for (int i = 0; i < 31; ++i) engine.Step();  // 0.484 s
  EXPECT_EQ(raised, 0);
  engine.Step();
  engine.Step();
  EXPECT_EQ(raised, 1);
}

TEST_F(BootTest, EntryLoaderLoadsOnceAndRemovesItself) {
  ObjectRef o = engine.CreateObject("entry");
  o->SetActive(false);
  o->AddComponent<EntryLoader>()._sceneToLoad = "b";
  o->SetActive(true);
  EXPECT_FALSE(o) << "it destroys its own object at once";
  engine.Step();
  EXPECT_TRUE(engine.IsSceneOpen("b"));
  ObjectRef again = engine.CreateObject("entry2");
  again->SetActive(false);
  again->AddComponent<EntryLoader>()._sceneToLoad = "b";
  again->SetActive(true);
  engine.Step();
  // The untitled scene is still open beside "b", which also shows that the entry loader adds its
  // scene instead of replacing what is there.
  EXPECT_EQ(engine.OpenScenes().size(), 2u) << "untitled + b: no second copy of b";
}

// Uses no fixture, because each launch is played by an engine of its own. The settings are
// installed once and outlive the engines, as stored values outlive a run of the game.
TEST(FirstSessionTest, OnlyTheFirstLaunchCountsAndOnlyForItsFirstHour) {
  PlayerPrefs::Install(std::make_unique<InMemoryPrefs>());
  {
    Engine first;
    FirstSession::Init();
    EXPECT_TRUE(FirstSession::isFirstSession());
    EXPECT_EQ(PlayerPrefs::GetInt("FIRST_SESSION", -1), 0);
  }
  {
    Engine second;
    FirstSession::Init();
    EXPECT_FALSE(FirstSession::isFirstSession());
  }
  // Removes the stored flag, so the third engine counts as a first launch again.
  PlayerPrefs::DeleteAll();
  EngineConfig config;
  config.fixedDt = 1.0;  // one real second per frame
  Engine third(config);
  FirstSession::Init();
  // 3599 frames of one second stop just short of the hour, and the next frame reaches 3600 s and
  // ends the first session.
  for (int i = 0; i < 3599; ++i) third.Step();
  EXPECT_TRUE(FirstSession::isFirstSession());
  third.Step();
  EXPECT_FALSE(FirstSession::isFirstSession()) << "after 3600 s of real time";
}

TEST_F(BootTest, SplashRedirectFollowsOnlyAllowedStoredScenes) {
  ObjectRef o = engine.CreateObject("splash");
  // The splash stays inactive throughout, so only its choice of scene is tested and nothing is
  // loaded.
  o->SetActive(false);
  QuillfenLogo& logo = o->AddComponent<QuillfenLogo>();
  logo._scene.name = "game";
  logo._useLastLoadedScene = true;
  struct Case {
    const char* stored;
    const char* expected;
  };
  // Each of these ends at the default "game". "removed" is not registered, while "preloader" is
  // registered and is still refused.
  for (const Case& c : {Case{nullptr, "game"}, Case{"", "game"}, Case{"preloader", "game"}, Case{"removed", "game"},
                        Case{"game", "game"}}) {
    if (c.stored)
      PlayerPrefs::SetString(QuillfenLogoLastLoadedScene::kKey, c.stored);
    else
      PlayerPrefs::DeleteKey(QuillfenLogoLastLoadedScene::kKey);
    EXPECT_EQ(logo.GetRedirectToScene(), c.expected) << (c.stored ? c.stored : "(nothing stored)");
  }
  // "b" is both registered and on the list, so it is followed. Switching the option off afterwards
  // brings back the default although "b" is still stored.
  logo._allowedRedirects = {"game", "b"};
  PlayerPrefs::SetString(QuillfenLogoLastLoadedScene::kKey, "b");
  EXPECT_EQ(logo.GetRedirectToScene(), "b");
  logo._useLastLoadedScene = false;
  EXPECT_EQ(logo.GetRedirectToScene(), "game");
}

TEST_F(BootTest, LastLoadedSceneIsStoredOnEveryLoad) {
  engine.CreateObject("keeper")->AddComponent<QuillfenLogoLastLoadedScene>();
  engine.LoadScene("a");
  engine.Step();
  EXPECT_EQ(QuillfenLogoLastLoadedScene::GetLastLoadedScene(), "a");
  // The second load shows that the component is still listening after the first and replaces the
  // stored name.
  engine.LoadScene("b");
  engine.Step();
  EXPECT_EQ(QuillfenLogoLastLoadedScene::GetLastLoadedScene(), "b");
}

}  // namespace
