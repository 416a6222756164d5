// Objects, components and the frame schedule: lifecycle order, handles after destroy, activation,
// scene loads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/CachedComponent.h"
#include "platform/scene/Engine.h"
#include "platform/testing/ScriptedClock.h"

using namespace plat;

namespace {

// Lets components write to the running test's log without holding a pointer to it. It is null
// between tests, and Note then discards the text.
std::vector<std::string>* g_log = nullptr;

// Prefixes the current frame number, so an update in frame 2 reads "2:p.update" and the expected
// lists check both order and timing.
void Note(const std::string& s) {
  if (g_log) g_log->push_back(std::to_string(Time().frameCount) + ":" + s);
}

class Probe : public Component {
 public:
  std::string tag = "p";
  void OnCreate() override { Note(tag + ".create"); }
  void OnEnable() override { Note(tag + ".enable"); }
  void OnDisable() override { Note(tag + ".disable"); }
  void OnStart() override { Note(tag + ".start"); }
  void OnUpdate() override { Note(tag + ".update"); }
  void OnLateUpdate() override { Note(tag + ".late"); }
  void OnDestroy() override { Note(tag + ".destroy"); }
};

// Records creation only; used to check what a creation step can see.
class Finder : public Component {
 public:
  bool sawSibling = false, sawChild = false, sawSelf = false;
  void OnCreate() override {
    // The search goes through the engine rather than the object, so it shows whether the object
    // can already be found during its own creation step.
    sawSelf = FindFirst<Finder>() == this;
    sawSibling = object().GetComponent<Probe>() != nullptr;
    // The child is tested first because an object without children has nothing to call
    // GetComponent on.
    sawChild = object().child(0) && object().child(0)->GetComponent<Probe>();
  }
};

class SelfDestroyer : public Component {
 public:
  void OnCreate() override { DestroyNow(&object()); }
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log = &log; }
  // Runs before the engine member is destroyed, so destroy steps triggered by that destruction are
  // not noted.
  void TearDown() override { g_log = nullptr; }
  std::vector<std::string> log;
  Engine engine;
};

TEST_F(EngineTest, StepsRunInScheduleOrderAndStartWaitsForTheNextFrame) {
  // Moves the count to 1 before anything exists. Create and enable then run inside AddComponent
  // and carry 1, while start waits for frame 2 and comes just before the first update.
  engine.Step();  // frame 1
  ObjectRef o = engine.CreateObject("probe");
  o->AddComponent<Probe>();
  engine.Step();  // frame 2
  engine.Step();  // frame 3
  const std::vector<std::string> expected = {"1:p.create", "1:p.enable", "2:p.start", "2:p.update",
                                             "2:p.late",   "3:p.update", "3:p.late"};
  EXPECT_EQ(log, expected);
}

TEST_F(EngineTest, StartPriorityOrdersStartsThenCreationOrder) {
  struct Late : Probe {
    int StartPriority() const override { return 10; }
  };
  ObjectRef a = engine.CreateObject("a");
  // AddComponent has already run create and enable when the tag is assigned, so those notes carry
  // the default "p". The log is cleared below and just the starts are compared.
  a->AddComponent<Late>().tag = "late";
  ObjectRef b = engine.CreateObject("b");
  b->AddComponent<Probe>().tag = "first";
  b->AddComponent<Probe>().tag = "second";
  log.clear();
  engine.Step();
  std::vector<std::string> starts;
  for (auto& l : log)
    if (l.find(".start") != std::string::npos) starts.push_back(l);
  // The component with priority 10 was made first yet starts last; the two with the default
  // priority keep their creation order.
  EXPECT_EQ(starts, (std::vector<std::string>{"1:first.start", "1:second.start", "1:late.start"}));
}

TEST_F(EngineTest, HandlesReadAbsentFromTheMarkAndNeverResolveAfterRelease) {
  ObjectRef o = engine.CreateObject("x");
  Ref<Probe> p(&o->AddComponent<Probe>());
  ObjectRef child = engine.CreateObject("child", o.get());
  engine.Step();
  engine.Destroy(o.get());
  // From the mark on, a handle tests false although the memory is still there. PeekUntilReleased
  // ignores the mark and turns null after the step that releases the object.
  EXPECT_FALSE(o);
  EXPECT_FALSE(p);
  EXPECT_FALSE(child) << "children go with the parent";
  EXPECT_TRUE(o.IsPendingDestroy());
  EXPECT_EQ(FindFirst<Probe>(), nullptr) << "searches skip marked objects";
  EXPECT_NE(p.PeekUntilReleased(), nullptr) << "memory lives until the destroy phase";
  engine.Step();
  EXPECT_EQ(p.PeekUntilReleased(), nullptr);
  // A new object may reuse the slot; the old handle must not see it.
  ObjectRef fresh = engine.CreateObject("fresh");
  EXPECT_TRUE(fresh);
  EXPECT_FALSE(o);
  // Compares identity as well as validity: even if the slot is reused, the old handle must not
  // equal the new one.
  EXPECT_FALSE(o == fresh);
}

TEST_F(EngineTest, DestroyRunsDestroyStepsAtTheEndOfTheFrameOnce) {
  ObjectRef o = engine.CreateObject("x");
  o->AddComponent<Probe>();
  engine.Step();
  log.clear();
  engine.Destroy(o.get());
  // A second request on a marked object has no effect, so the list below holds a single destroy
  // note.
  engine.Destroy(o.get());
  EXPECT_TRUE(log.empty()) << "nothing runs at the mark";
  engine.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"2:p.destroy"})) << "marked objects get no more updates";
}

TEST_F(EngineTest, DestroyAfterSecondsMarksOnGameTime) {
  ObjectRef o = engine.CreateObject("x");
  engine.Destroy(o.get(), 0.1f);  // 6.4 frames at 1/64
  // Six frames give 6/64 = 0.09375 s, still short of 0.1. The seventh gives 0.109375 s and the
  // object is marked.
  for (int i = 0; i < 6; ++i) engine.Step();
  EXPECT_TRUE(o);
  engine.Step();
  EXPECT_FALSE(o);
}

TEST_F(EngineTest, CreationStepsOfACopySeeTheWholeTreeAndMayDestroyTheirOwnObject) {
  // Building the template runs no noted creation step: the log checked below holds the copy's
  // notes alone.
  engine.RegisterTemplate("tree", [](Object& root) {
    root.AddComponent<Finder>();
    root.AddComponent<Probe>();
    ObjectRef child = Engine::Current().CreateObject("child", &root);
    child->AddComponent<Probe>().tag = "child";
  });
  ObjectRef copy = engine.Spawn(engine.LoadTemplate("tree"));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->name(), "tree(Clone)");
  Finder* f = copy->GetComponent<Finder>();
  // Finder is added before its sibling and the child, yet sees both, because creation steps wait
  // until the whole copy is assembled. That is also why the child's notes already carry its tag.
  EXPECT_TRUE(f->sawSelf);
  EXPECT_TRUE(f->sawSibling);
  EXPECT_TRUE(f->sawChild);
  EXPECT_EQ(log, (std::vector<std::string>{"0:p.create", "0:p.enable", "0:child.create", "0:child.enable"}))
      << "pre-order, parent before child";

  engine.RegisterTemplate("suicidal", [](Object& root) {
    root.AddComponent<SelfDestroyer>();
    root.AddComponent<Probe>().tag = "after";
  });
  log.clear();
  ObjectRef gone = engine.Spawn(engine.LoadTemplate("suicidal"));
  // The object destroys itself in its first creation step, so Spawn hands back an empty handle,
  // and the Probe added after it gets neither a create nor a destroy note.
  EXPECT_FALSE(gone);
  EXPECT_TRUE(log.empty()) << "the rest of the copy's creation steps are skipped";
  // Two more frames check that the schedule can run on after an object vanished in the middle of
  // its creation.
  engine.Step();
  engine.Step();
}

TEST_F(EngineTest, UnknownTemplateSpawnsNothing) {
  EXPECT_FALSE(engine.LoadTemplate("nope"));
  // Spawn accepts the empty result of a failed template lookup and returns an empty handle in
  // turn.
  EXPECT_FALSE(engine.Spawn(engine.LoadTemplate("nope")));
}

TEST_F(EngineTest, InactiveObjectsAreCreatedAndStartedAtFirstActivation) {
  ObjectRef o = engine.CreateObject("x");
  // Deactivated before the component is added, so that create and enable are held back too, not
  // just start.
  o->SetActive(false);
  o->AddComponent<Probe>();
  engine.Step();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(FindFirst<Probe>(), nullptr) << "inactive objects are not found";
  // Create and enable run inside this call and carry frame 1; start and the first update follow in
  // frame 2.
  o->SetActive(true);
  engine.Step();
  // Switched off and on between steps: disable and enable are noted at once with frame 2, and
  // frame 3 goes straight to update.
  o->SetActive(false);
  o->SetActive(true);
  engine.Step();
  const std::vector<std::string> expected = {"1:p.create",  "1:p.enable", "2:p.start",  "2:p.update", "2:p.late",
                                             "2:p.disable", "2:p.enable", "3:p.update", "3:p.late"};
  EXPECT_EQ(log, expected) << "start runs once, never again on re-activation";
}

TEST_F(EngineTest, DeactivatingAParentStopsItsChildrensUpdates) {
  ObjectRef parent = engine.CreateObject("parent");
  ObjectRef child = engine.CreateObject("child", parent.get());
  child->AddComponent<Probe>();
  engine.Step();
  parent->SetActive(false);
  // The child's own flag stays set; it is inactive because of its parent. Updates follow the
  // combined state, so the frame below logs nothing.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  log.clear();
  engine.Step();
  EXPECT_TRUE(log.empty());
}

TEST_F(EngineTest, DisabledComponentsGetNoStartUntilEnabled) {
  ObjectRef o = engine.CreateObject("x");
  Probe& p = o->AddComponent<Probe>();
  // Create and enable have already run by now. The start stays pending through frames 1 and 2, and
  // runs in frame 3 once the component is enabled again.
  p.SetEnabled(false);
  engine.Step();
  engine.Step();
  p.SetEnabled(true);
  engine.Step();
  const std::vector<std::string> expected = {"0:p.create", "0:p.enable", "0:p.disable", "2:p.enable",
                                             "3:p.start",  "3:p.update", "3:p.late"};
  EXPECT_EQ(log, expected);
}

TEST_F(EngineTest, AnExceptionInAStepIsLoggedWithTheComponentTypeAndTheFrameGoesOn) {
  struct Thrower : Component {
    void OnUpdate() override { throw std::runtime_error("boom"); }
  };
  LogCapture capture;
  engine.CreateObject("t")->AddComponent<Thrower>();
  // Created after the throwing component, so its update note shows that the rest of the frame's
  // updates still ran.
  engine.CreateObject("p")->AddComponent<Probe>();
  engine.Step();
  EXPECT_TRUE(capture.ContainsSubstring("Thrower: boom"));
  EXPECT_NE(std::find(log.begin(), log.end(), "1:p.update"), log.end());
}

TEST_F(EngineTest, WorldTransformsComposeAndSetParentKeepsTheWorldPose) {
  ObjectRef parent = engine.CreateObject("parent");
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->transform().SetLocalEulerAngles({0, 0, 90});
  parent->transform().SetLocalScale({2, 2, 0});
  ObjectRef child = engine.CreateObject("child", parent.get());
  child->transform().SetLocalPosition({1, 0, 0});
  // The child's offset (1, 0) is scaled by 2 to (2, 0), turned 90 degrees to (0, 2), then moved by
  // (10, 0) to (10, 2).
  Vec3 w = child->transform().position();
  EXPECT_NEAR(w.x, 10, 1e-5);
  EXPECT_NEAR(w.y, 2, 1e-5);
  EXPECT_FLOAT_EQ(child->transform().worldRotationZ(), 90);
  // Without a parent, local and world values are the same, so the former world position, rotation
  // 90 and scale 2 must now appear as the local ones.
  child->SetParent(nullptr);
  w = child->transform().position();
  EXPECT_NEAR(w.x, 10, 1e-5);
  EXPECT_NEAR(w.y, 2, 1e-5);
  EXPECT_FLOAT_EQ(child->transform().localEulerAngles().z, 90);
  EXPECT_FLOAT_EQ(child->transform().localScale().x, 2);
  // Euler angles read back exactly as set.
  child->transform().SetLocalEulerAngles({0, 0, -360});
  EXPECT_FLOAT_EQ(child->transform().localEulerAngles().z, -360);
}

// Each transform keeps its matrices between changes: every change on the chain above a child (its
// own values, an ancestor's, a new parent anywhere) must reach the child's world matrix, which stays
// exactly the product of the local matrices.
TEST_F(EngineTest, KeptWorldMatricesFollowEveryChangeAboveThem) {
  ObjectRef grand = engine.CreateObject("grand");
  ObjectRef other = engine.CreateObject("other");
  ObjectRef parent = engine.CreateObject("parent", grand.get());
  ObjectRef child = engine.CreateObject("child", parent.get());
  other->transform().SetLocalPosition({-4, 7, 0});
  other->transform().SetLocalEulerAngles({0, 0, 30});
  child->transform().SetLocalPosition({1, 0.5f, 0});
  // Rebuilds the matrix from the plain local values, so the expected result does not depend on any
  // matrix a transform has kept.
  auto local = [](const Object& o) {
    const Transform& t = o.transform();
    return Affine2::TRS(t.localPosition().xy(), t.localEulerAngles().z, t.localScale().xy());
  };
  auto expected = [&](const Object& o) {
    Affine2 m = local(o);
    // Each ancestor is multiplied on the left, giving grand * parent * child.
    for (const Object* p = o.parent(); p; p = p->parent()) m = local(*p) * m;
    return m;
  };
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes build on each other and run in this order. Passing false to SetParent keeps the
  // local values, so the new parent alone moves the child's world matrix.
  const std::vector<Change> changes = {
      {"grand moves",
       [&] {
         grand->transform().SetLocalPosition({3, -2, 0});
       }},
      {"parent turns",
       [&] {
         parent->transform().SetLocalEulerAngles({0, 0, 90});
       }},
      {"grand scales",
       [&] {
         grand->transform().SetLocalScale({2, 0.5f, 1});
       }},
      {"child moves",
       [&] {
         child->transform().SetLocalPosition({-1, 2, 0});
       }},
      {"parent goes under other", [&] { parent->SetParent(other.get(), false); }},
      {"other moves",
       [&] {
         other->transform().SetLocalPosition({5, 5, 0});
       }},
      {"parent becomes a root", [&] { parent->SetParent(nullptr, false); }},
  };
  // The world matrix is read before each change so that a kept one exists; a change that failed to
  // reach it would leave the old values to be compared.
  for (const Change& c : changes) {
    (void)child->transform().LocalToWorld();  // kept from here
    c.apply();
    const Affine2 got = child->transform().LocalToWorld(), want = expected(*child);
    // The floats are compared exactly, with no tolerance, so the kept matrix has to come from the
    // same products in the same order.
    EXPECT_EQ(std::vector<float>({got.a, got.b, got.c, got.d, got.tx, got.ty}),
              std::vector<float>({want.a, want.b, want.c, want.d, want.tx, want.ty}))
        << c.what;
    // Position is checked by a second route: the parent's world matrix applied to the child's
    // local position.
    EXPECT_EQ(child->transform().position().xy(), expected(*parent).Apply(child->transform().localPosition().xy()))
        << c.what;
  }
}

class Marker : public Component {};

// A component found once is asked for again only when it is gone or, after a miss, when the
// object got new components; the answer is always the object's own lookup.
TEST_F(EngineTest, CachedComponentAnswersAsTheObjectsLookup) {
  ObjectRef o = engine.CreateObject("o");
  CachedComponent<Marker> cached;
  EXPECT_EQ(cached.Get(*o), nullptr);
  // Adding an unrelated component after a miss makes the cache look again, and the answer must
  // still be null.
  o->AddComponent<Probe>();
  EXPECT_EQ(cached.Get(*o), nullptr);
  Marker& first = o->AddComponent<Marker>();
  Marker& second = o->AddComponent<Marker>();
  EXPECT_EQ(cached.Get(*o), &first);
  // Destroys one component and leaves the object alive. The cached pointer is marked though not
  // yet released, and must already be passed over.
  engine.Destroy(&first);
  EXPECT_EQ(cached.Get(*o), &second);  // marked: the next one answers
  engine.Destroy(&second);
  EXPECT_EQ(cached.Get(*o), nullptr);
  // Releases both marked components, so the next lookup must find the third without relying on a
  // pointer to freed memory.
  engine.Step();
  Marker& third = o->AddComponent<Marker>();
  EXPECT_EQ(cached.Get(*o), &third);
}

class SceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Tags set in a scene builder show up in the create notes, unlike those set after a plain
    // AddComponent, because the creation steps run once the builder is done.
    engine.RegisterScene("one", [] {
      ObjectRef a = CreateObject("a");
      a->AddComponent<Probe>().tag = "a";
      ObjectRef b = CreateObject("b");
      b->AddComponent<Finder>();
      b->AddComponent<Probe>().tag = "b";
    });
    engine.RegisterScene("two", [] { CreateObject("c")->AddComponent<Probe>().tag = "c"; });
    // Writes to the same log as the probes, so the place of the load event among the creation
    // steps can be checked.
    engine.OnSceneLoaded().Subscribe(Owner::Process(), ListenerKey("t"),
                                     [this](SceneInfo s, LoadMode) { Note("loaded " + s.name); });
  }
};

TEST_F(SceneTest, SingleLoadSwitchesAtTheEndOfTheFrameAfterEveryCreationStep) {
  EXPECT_TRUE(engine.LoadScene("one"));
  EXPECT_EQ(engine.ActiveScene().name, "untitled") << "the switch waits for the end of the frame";
  // The switch ends frame 1: the objects are created and enabled and then the load event is
  // raised, but none of them starts yet.
  engine.Step();
  EXPECT_EQ(engine.ActiveScene().name, "one");
  const std::vector<std::string> expected = {"1:a.create", "1:a.enable", "1:b.create", "1:b.enable", "1:loaded one"};
  EXPECT_EQ(log, expected);
  EXPECT_TRUE(FindFirst<Finder>()->sawSibling);

  log.clear();
  engine.LoadScene("two");
  engine.Step();
  // Frame 2 first runs in full for scene "one", so the log opens with the start of "a". Its
  // destroy note follows in the same frame, when "two" takes over.
  EXPECT_EQ(log[0], "2:a.start") << "the new scene starts next frame; the old one still runs this frame";
  EXPECT_NE(std::find(log.begin(), log.end(), "2:a.destroy"), log.end());
  EXPECT_EQ(engine.OpenScenes().size(), 1u);
  EXPECT_EQ(engine.ActiveScene().name, "two");
  // No time has passed since the switch, because it was the last thing the frame did.
  EXPECT_FLOAT_EQ(Time().timeSinceSceneLoad, 0);
}

TEST_F(SceneTest, PersistentObjectsSurviveSingleLoadsAndAdditiveLoadsKeepTheActiveScene) {
  ObjectRef kept = engine.CreateObject("kept");
  // Moves the object out of the scene that the next single load closes; "lost" stays there and
  // goes with it.
  engine.KeepAcrossScenes(kept.get());
  ObjectRef lost = engine.CreateObject("lost");
  engine.LoadScene("one");
  engine.Step();
  EXPECT_TRUE(kept);
  EXPECT_FALSE(lost);
  engine.LoadScene("two", LoadMode::Additive);
  engine.Step();
  // An additive load opens "two" beside "one" without making it active. The count of 2 leaves out
  // the persistent set.
  EXPECT_EQ(engine.ActiveScene().name, "one");
  EXPECT_TRUE(engine.IsSceneOpen("two"));
  EXPECT_EQ(engine.OpenScenes().size(), 2u);
}

// The first of a kind is searched for in the persistent set first, then in the open scenes in load
// order, each by creation; marked and inactive ones are passed over.
TEST_F(SceneTest, FindFirstLooksInThePersistentSetThenTheScenesInLoadOrder) {
  // Gives "none" for a failed search, so a miss shows as a readable mismatch instead of a null
  // dereference.
  auto tagOfFirst = [] {
    const Probe* p = FindFirst<Probe>();
    return p ? p->tag : std::string("none");
  };
  // Loaded first although it was registered second, so that load order and registration order
  // differ.
  engine.LoadScene("two");
  engine.Step();
  engine.LoadScene("one", LoadMode::Additive);
  engine.Step();
  EXPECT_EQ(tagOfFirst(), "c") << "the scene loaded first, though a and b were made later";
  ObjectRef kept = engine.CreateObject("kept");
  kept->AddComponent<Probe>().tag = "kept";
  engine.KeepAcrossScenes(kept.get());
  EXPECT_EQ(tagOfFirst(), "kept") << "the persistent set before every scene";
  kept->SetActive(false);
  // An inactive persistent object does not end the search; it falls through to the open scenes.
  EXPECT_EQ(tagOfFirst(), "c");
  // No step follows, so "c" is merely marked, and that is enough for the search to move on to
  // scene "one".
  engine.Destroy(engine.FindObject("c"));
  EXPECT_EQ(tagOfFirst(), "a") << "marked: the next scene's first";
  EXPECT_NE(FindFirst<Component>(), nullptr) << "any class that converts";
}

TEST_F(SceneTest, UnknownScenesLoadNothingAndRaiseNothing) {
  LogCapture capture;
  EXPECT_FALSE(engine.LoadScene("missing"));
  EXPECT_FALSE(engine.LoadSceneAsync("missing").has_value());
  engine.Step();
  EXPECT_TRUE(log.empty());
  // One error for each of the two failed calls. The empty log shows that no load event was raised.
  EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  auto op = engine.LoadSceneAsync("one");
  ASSERT_TRUE(op);
  // Set before the first step, so the load cannot switch scenes while the loop runs. Progress then
  // stops at 0.9 however many frames pass.
  op->allowActivation(false);
  for (int i = 0; i < 5; ++i) engine.Step();
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_FALSE(engine.IsSceneOpen("one"));
  op->allowActivation(true);
  engine.Step();  // switches at the end of this frame
  EXPECT_TRUE(engine.IsSceneOpen("one"));
  EXPECT_FALSE(op->isDone()) << "done only from the next frame";
  engine.Step();
  EXPECT_TRUE(op->isDone());
}

TEST_F(SceneTest, QuitRunsQuitStepsThenDestroysEverything) {
  struct Quitter : Probe {
    void OnAppQuit() override { Note("quit"); }
  };
  engine.CreateObject("q")->AddComponent<Quitter>().tag = "q";
  engine.Step();
  log.clear();
  // Called without another step, so both notes still carry frame 1. The quit step comes first,
  // while the component still exists.
  engine.Shutdown();
  EXPECT_EQ(log, (std::vector<std::string>{"1:quit", "1:q.destroy"}));
}

}  // namespace

namespace {

TEST(ClockTest, FixedStepFramesAreExactAndRealClocksAreClampedForGameTime) {
  {
    Engine fixed;  // headless default: 1/64 s
    for (int i = 0; i < 64; ++i) fixed.Step();
    EXPECT_EQ(Time().deltaTime, 1.0f / 64.0f);
    // 1/64 is a power of two, so 64 additions reach 1.0 with no rounding and exact comparison is
    // valid.
    EXPECT_EQ(Time().gameTime, 1.0);
    EXPECT_EQ(Time().realTimeSinceStart, 1.0);
    EXPECT_EQ(Time().frameCount, 64u);
  }
  Backends backends;
  // The readings are 0.02, 0.5 and 0.01 s apart. The first has no earlier one to measure from, and
  // that frame is expected to last 1/60 s.
  backends.clock = std::make_unique<testkit::ScriptedClock>(std::vector<double>{100.0, 100.02, 100.52, 100.53});
  Engine real({}, std::move(backends));
  struct Expect {
    float delta, realDelta;
  };
  const Expect frames[] = {{1.0f / 60.0f, 1.0f / 60.0f}, {0.02f, 0.02f}, {0.1f, 0.5f}, {0.01f, 0.01f}};
  double game = 0;
  for (const Expect& e : frames) {
    real.Step();
    SCOPED_TRACE(Time().frameCount);
    EXPECT_NEAR(Time().deltaTime, e.delta, 1e-6) << "game time is clamped to 0.1 s after a hitch";
    EXPECT_NEAR(Time().realDeltaTime, e.realDelta, 1e-6) << "real time is not";
    // Sums the clamped deltas to about 0.147 s, against about 0.547 s of real time, so gameTime
    // must leave out the 0.4 s cut from the hitch.
    game += Time().deltaTime;
  }
  EXPECT_NEAR(Time().gameTime, game, 1e-6);
}

}  // namespace
