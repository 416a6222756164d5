// Manager singletons, their back ends, scene-local singletons and cached references.
#include <gtest/gtest.h>

#include "frame/ManagerInstance.hpp"
#include "frame/ManagerNativeInstance.hpp"
#include "frame/StaticInstance.hpp"
#include "frame/TypeReference.hpp"
#include "platform/core/Log.h"

using namespace plat;

namespace {

// Checks how objects reached through static reads come into being, stay unique and go away. A
// manager is made by its first script() read, from a template registered under the type's name or,
// failing that, on a new object. Scene copies, destruction and quitting then test which instance
// script() and HasInstance() report. The small types here count their InitManager calls in static
// members, so a test can tell one initialisation from two. Back ends hang under a manager and are
// read through native(), while the last two tests cover lookups that find existing components and
// create nothing.
class CountingManager : public ManagerInstance<CountingManager> {
 public:
  // Static, so it adds up over instances: a manager destroyed and made again in one test brings it
  // to 2.
  static inline int inits = 0;
  void InitManager() override {
    ++inits;
    ManagerInstance::InitManager();
  }
};

// Reads its own singleton while initialising: must neither recurse nor initialise twice.
class ReentrantManager : public ManagerInstance<ReentrantManager> {
 public:
  static inline int inits = 0;
  void InitManager() override {
    ++inits;
    // Holds only if the instance is registered before InitManager runs; otherwise this read would
    // find nothing and start creating another one.
    EXPECT_EQ(script(), this);
    ManagerInstance::InitManager();
  }
};

class TemplatedManager : public ManagerInstance<TemplatedManager> {
 public:
  // Differs from the 7 the template writes, so reading 7 proves the template's builder ran on this
  // very component.
  int fromTemplate = 0;
};

// Derives from plain Manager, so it has no static instance of its own and is reached through the
// manager that owns it.
class BackEnd : public Manager {
 public:
  static inline int inits = 0;
  void InitManager() override {
    ++inits;
    Manager::InitManager();
  }
};
// A back end that is itself a singleton, the kind a native manager must report.
class SingletonBackEnd : public ManagerInstance<SingletonBackEnd> {};

class NativeManager : public ManagerNativeInstance<NativeManager, BackEnd> {};
class BadNativeManager : public ManagerNativeInstance<BadNativeManager, SingletonBackEnd> {};

class ManagerTest : public ::testing::Test {
 protected:
  // The counters outlive a test while the engine does not, so without this reset the exact counts
  // below would depend on which tests ran before.
  void SetUp() override {
    CountingManager::inits = 0;
    ReentrantManager::inits = 0;
    BackEnd::inits = 0;
  }
  Engine engine;
};

TEST_F(ManagerTest, FirstReadWithNoTemplateCreatesAnObjectNamedAfterTheTypeInitialisedOnce) {
  CountingManager* m = CountingManager::script();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->object().name(), "CountingManager");
  // A second read must hand back the same object and leave the count below at 1.
  EXPECT_EQ(CountingManager::script(), m);
  EXPECT_EQ(CountingManager::inits, 1);
  EXPECT_TRUE(CountingManager::HasInstance());
  EXPECT_EQ(m->object().scene()->name(), "DontDestroyOnLoad") << "kept across scene changes by default";
  EXPECT_EQ(m->GetManagerName(), "CountingManager");
  // The save prefix is the manager name in lower case plus an underscore.
  EXPECT_EQ(m->GetSavePrefix(), "countingmanager_");
}

TEST_F(ManagerTest, InitManagerMayReadItsOwnSingleton) {
  ReentrantManager* m = ReentrantManager::script();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(ReentrantManager::inits, 1);
}

TEST_F(ManagerTest, TwoCopiesInAScene_TheFirstStaysAndTheOtherGoesAtOnce) {
  engine.RegisterScene("s", [] {
    CreateObject("first")->AddComponent<CountingManager>();
    CreateObject("second")->AddComponent<CountingManager>();
  });
  // Opened before the load, because the warning is logged while the scene comes up.
  LogCapture capture;
  engine.LoadScene("s");
  engine.Step();
  std::vector<CountingManager*> all = FindAll<CountingManager>();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0]->object().name(), "first");
  EXPECT_EQ(CountingManager::script(), all[0]);
  EXPECT_TRUE(CountingManager::HasInstance()) << "destroying the copy must not unregister the kept one";
  // The copy goes without reaching InitManager; had it been initialised too, this would be 2.
  EXPECT_EQ(CountingManager::inits, 1);
  EXPECT_TRUE(capture.ContainsSubstring(
      "There is more than one instance of Singleton of type \"CountingManager\". Keeping the first. Destroying the "
      "others."));
}

TEST_F(ManagerTest, ADuplicateInANewSceneIsDestroyedAndTheKeptOneStaysRegistered) {
  // Created before the load and kept across scenes, so the scene's "dup" is the latecomer although
  // it is the scene's sole copy.
  CountingManager* kept = CountingManager::script();
  engine.RegisterScene("s", [] { CreateObject("dup")->AddComponent<CountingManager>(); });
  engine.LoadScene("s");
  engine.Step();
  EXPECT_EQ(CountingManager::script(), kept);
  EXPECT_EQ(FindAll<CountingManager>().size(), 1u);
}

TEST_F(ManagerTest, DestroyingTheRegisteredInstanceLetsTheNextReadCreateAnother) {
  CountingManager* first = CountingManager::script();
  engine.Destroy(&first->object());
  engine.Step();
  // HasInstance() looks without creating. A script() read here would make a new manager and hide
  // the gap.
  EXPECT_FALSE(CountingManager::HasInstance());
  CountingManager* second = CountingManager::script();
  ASSERT_NE(second, nullptr);
  // The count tells the two instances apart; comparing pointers could mislead, since a new object
  // may reuse the freed address.
  EXPECT_EQ(CountingManager::inits, 2);
}

TEST_F(ManagerTest, TemplatesAreUsedAndAComponentIsAddedWhenTheTemplateLacksIt) {
  engine.RegisterTemplate("TemplatedManager",
                          [](Object& root) { root.AddComponent<TemplatedManager>().fromTemplate = 7; });
  TemplatedManager* m = TemplatedManager::script();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->fromTemplate, 7);
  EXPECT_EQ(m->object().name(), "TemplatedManager");

  // An empty builder yields an object without the component, which forces the path that adds one
  // and logs it.
  engine.RegisterTemplate("CountingManager", [](Object&) {});
  LogCapture capture;
  CountingManager* c = CountingManager::script();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(capture.Contains(
      "There wasn't a component of type \"CountingManager\" inside prefab \"CountingManager\". Creating one."));
}

TEST_F(ManagerTest, ReadsDuringQuitReturnNothing) {
  CountingManager::script();
  LogCapture capture;
  engine.Shutdown();
  EXPECT_FALSE(CountingManager::HasInstance());
}

TEST_F(ManagerTest, ReadAfterQuitBeganLogsAndReturnsNull) {
  CountingManager* m = CountingManager::script();
  // Called directly to mark the quit while the engine still runs, so the Destroy and Step below
  // work as usual. The same destruction without this call lets the next read create a new manager;
  // here it must give null.
  m->OnAppQuit();
  LogCapture capture;
  engine.Destroy(&m->object());
  engine.Step();
  EXPECT_EQ(CountingManager::script(), nullptr);
  EXPECT_TRUE(capture.Contains(
      "CountingManager is already destroyed. Returning null. Please check HasInstance() first before accessing "
      "instance in destructor."));
}

TEST_F(ManagerTest, LoggingWritesBannersAndAlwaysRaisesOnVerbose) {
  CountingManager* m = CountingManager::script();
  std::vector<std::pair<std::string, Manager::LOG_TYPE>> verbose;
  m->OnVerbose.Subscribe(Owner::Process(), ListenerKey("v"),
                         [&](std::string s, Manager::LOG_TYPE t) { verbose.emplace_back(s, t); });
  LogCapture capture;
  m->Log("quiet");
  EXPECT_TRUE(capture.lines().empty()) << "info lines need logging = Console";
  m->logging = Manager::Logging::Console;
  m->Log("loud");
  m->LogWarning("careful");
  m->LogError("broken");
  ASSERT_EQ(capture.lines().size(), 3u);
  EXPECT_EQ(capture.lines()[0].text, "[CountingManager] loud");
  EXPECT_EQ(capture.lines()[1].text,
            "\n\n********************* Manager warning *********************\n[CountingManager]\ncareful\n"
            "*********************************************************\n");
  EXPECT_EQ(capture.lines()[1].level, LogLevel::Warning);
  EXPECT_EQ(capture.lines()[2].text,
            "\n\n********************* Manager error *********************\n[CountingManager]\nbroken\n"
            "*********************************************************\n");
  // Four calls to Log, LogWarning and LogError give four events but three console lines: "quiet"
  // was raised to listeners although logging was still off.
  ASSERT_EQ(verbose.size(), 4u);
  // Listeners get the bare text, without the "[CountingManager] " prefix the console line carries.
  EXPECT_EQ(verbose[0], std::make_pair(std::string("quiet"), Manager::LOG_TYPE::INFO));
  EXPECT_EQ(verbose[3].second, Manager::LOG_TYPE::ERROR);
}

TEST_F(ManagerTest, NativeBackEndIsMadeFromThePlatformTemplateUnderTheManager) {
  // Registered ahead of the manager's template, whose builder loads it by name and needs it to
  // exist by then.
  engine.RegisterTemplate("NativeBackEnd", [](Object& root) { root.AddComponent<BackEnd>(); });
  engine.RegisterTemplate("NativeManager", [](Object& root) {
    NativeManager& m = root.AddComponent<NativeManager>();
    m._systemDesktop = Engine::Current().LoadTemplate("NativeBackEnd");
  });
  // Nothing has read script() yet, so this one call must bring up the manager, then its back end
  // as a child object.
  BackEnd* backEnd = NativeManager::native();
  ASSERT_NE(backEnd, nullptr);
  EXPECT_EQ(BackEnd::inits, 1);
  EXPECT_EQ(backEnd->object().parent(), &NativeManager::script()->object());
}

TEST_F(ManagerTest, MissingOrSingletonBackEndsAreReportedAndLeftAbsentOrUninitialised) {
  LogCapture capture;
  // With no template for NativeManager the manager is created bare, its _systemDesktop never
  // assigned, so there is nothing to build a back end from.
  EXPECT_EQ(NativeManager::native(), nullptr) << "no template for this platform";
  EXPECT_TRUE(capture.ContainsSubstring("No back-end template for this platform"));

  engine.RegisterTemplate("SingletonBackEnd", [](Object& root) { root.AddComponent<SingletonBackEnd>(); });
  engine.RegisterTemplate("BadNativeManager", [](Object& root) {
    root.AddComponent<BadNativeManager>()._systemDesktop = Engine::Current().LoadTemplate("SingletonBackEnd");
  });
  // Drops the lines from the first half, so the match below can come only from BadNativeManager.
  capture.Clear();
  // Creating the manager is enough to trigger the report; native() is not needed.
  BadNativeManager::script();
  EXPECT_TRUE(capture.ContainsSubstring(
      "Extend with Manager instead of ManagerInstance when referring to native systems. Native systems are not meant "
      "to be Singletons"));
}

class Solo : public StaticInstance<Solo> {};
class Found : public TypeReference<Found> {};

TEST_F(ManagerTest, StaticInstanceLastConstructedWinsAndReadsAbsentOnceDestroyed) {
  // Unlike a manager, reading a StaticInstance never creates one.
  EXPECT_EQ(Solo::script(), nullptr);
  Solo& a = engine.CreateObject("a")->AddComponent<Solo>();
  Solo& b = engine.CreateObject("b")->AddComponent<Solo>();
  EXPECT_EQ(Solo::script(), &b);
  (void)a;
  engine.Destroy(&b.object());
  // There is no falling back to a, which is still alive, and the change shows without an engine
  // step.
  EXPECT_EQ(Solo::script(), nullptr);
}

TEST_F(ManagerTest, TypeReferenceCachesTheFirstLiveComponentAndSearchesAgainWhenItDies) {
  // This read searches the live components and gives null when it finds none.
  EXPECT_EQ(Found::Reference(), nullptr);
  EXPECT_FALSE(Found::HasReference());
  Found& a = engine.CreateObject("a")->AddComponent<Found>();
  Found& b = engine.CreateObject("b")->AddComponent<Found>();
  EXPECT_EQ(Found::Reference(), &a);
  // Ignored because a is cached and alive; a reference already held is not replaced.
  Found::SetReference(&b);
  EXPECT_EQ(Found::Reference(), &a) << "the first one wins";
  engine.Destroy(&a.object());
  // Reports the cached reference without searching, hence false although b is alive. The
  // Reference() read that follows does search, and caches b in place of a.
  EXPECT_FALSE(Found::HasReference());
  EXPECT_EQ(Found::Reference(), &b);
}

}  // namespace
