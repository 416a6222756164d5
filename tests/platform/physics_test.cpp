// Trigger areas, the once-per-frame trigger pass, queries, the layer matrix and bodies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ScriptDriver.hpp"
#include "platform/core/Log.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TriggerArea.h"
#include "platform/scene/Engine.h"

using namespace plat;

namespace {

// Contact events as "+<frames after the mark> <label>.<begin|end>(<other object or gone>/<other tag>)".
struct Journal {
  std::vector<std::string> lines;
  // Frame count that offsets are measured from. With the initial 0, the first step of a fresh
  // engine is written as "+1".
  std::uint64_t base = 0;
};
// Where every Recorder writes its lines. World points it at its own journal and clears it again,
// so one World may exist at a time; while it is null, a Recorder fills only its own seen list.
Journal* g_journal = nullptr;

// Listens to the contact events of its object and keeps them twice: as full payloads in seen, and
// as text lines in the shared journal, whose order shows the order of dispatch across objects.
class Recorder : public Component {
 public:
  explicit Recorder(std::string l) : label(std::move(l)) {}
  std::string label;
  std::function<void(const Contact&)> onBegin;
  std::vector<Contact> seen;

  void OnContactBegin(const Contact& c) override {
    // Noted before the hook runs, so the line still names the other object even if the hook
    // destroys it.
    Note("begin", c);
    if (onBegin) onBegin(c);
  }
  void OnContactEnd(const Contact& c) override { Note("end", c); }

 private:
  void Note(const char* kind, const Contact& c) {
    seen.push_back(c);
    if (!g_journal) return;
    // By the time an end arrives the other object may no longer exist and its reference is empty.
    // The tag comes from the contact itself and is still available then.
    const std::string other = c.otherObject ? c.otherObject->name() : std::string("gone");
    g_journal->lines.push_back("+" + std::to_string(Time().frameCount - g_journal->base) + " " + label + "." + kind +
                               "(" + other + "/" + c.otherTag + ")");
  }
};

using Driver = platform_test::ScriptDriver;

// A fresh engine with physics, a journal and helpers to place areas.
struct World {
  // Declared first because physics is installed on it while the members are initialised, and
  // destroyed last, after the journal.
  Engine engine;
  Physics& physics = Physics::Install(engine);
  Journal journal;
  Driver* driver = nullptr;

  World() {
    // The pointer is set before any object is made, so no Recorder added later in this world can
    // miss the journal.
    g_journal = &journal;
    driver = &engine.CreateObject("driver")->AddComponent<Driver>();
  }
  // The journal member is destroyed before the engine and its components. Clearing the pointer
  // first keeps a late event from writing into a dead journal.
  ~World() { g_journal = nullptr; }

  // Describes an area for Area(): radius counts for a circle, size for a box. The two helpers
  // below give the usual pair, a moving circle and a static square cell.
  struct Shape {
    bool circle = true;
    float radius = 0.3f;
    Vec2 size{0.8f, 0.8f};
    bool isStatic = false;
  };
  static Shape Circle(float r) { return {true, r, {}, false}; }
  static Shape Cell(float size = 0.8f) { return {false, 0, {size, size}, true}; }

  // Builds a tagged object with one trigger area and a Recorder labelled with the object's name.
  // Creation order matters to callers, because the pass reports pairs and sides in that order.
  Object& Area(const std::string& name, Vec2 pos, Shape shape, std::string tag = {}) {
    Object& o = *engine.CreateObject(name);
    o.SetTag(std::move(tag));
    o.transform().SetPosition(pos);
    auto& a = shape.circle ? o.AddComponent<TriggerArea>(TriggerArea::Circle{shape.radius})
                           : o.AddComponent<TriggerArea>(TriggerArea::Box{shape.size});
    a.SetStatic(shape.isStatic);
    o.AddComponent<Recorder>(name);
    return o;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
  // Actions run in the per-frame steps of the next frames; journal offsets count from the first
  // of them, so what its move causes shows up at +1.
  void Run(std::vector<std::function<void()>> script) {
    // Drops what the setup frames recorded, so the journal holds just what the script causes. The
    // pass of a frame comes before its per-frame step, so the first action runs at offset 0 and
    // the next frame's pass, at +1, is the first to see its effect.
    journal.lines.clear();
    journal.base = engine.time().frameCount + 1;
    driver->script = std::move(script);
    driver->next = 0;
    // One frame for each action and two more: the first lets the last action's events arrive, the
    // second would expose an event that comes late or twice.
    Frames(static_cast<int>(driver->script.size()) + 2);
  }
};

using Lines = std::vector<std::string>;

// Places an overlapping head from its start step (phase 4, before the pass of the same frame).
class Spawner : public Component {
 public:
  // Set by the script right after AddComponent. That is early enough, since the start step runs in
  // the next frame.
  World* world = nullptr;
  void OnStart() override { world->Area("head", {0, 0}, World::Circle(0.3f), "Player"); }
};

// --- The pass -------------------------------------------------------------------------------------

using Script = std::vector<std::function<void()>>;
enum class Head { Inside, Outside, None };  // where the head starts (on the box, 2 units away, absent)

// One row of the pass table. The script is a function that builds its actions, because they
// capture a world and a head that exist only once the row runs; the head is null for Head::None.
struct PassCase {
  const char* name;
  Head head;
  std::function<Script(World&, Object* head)> script;
  Lines expected;
};

// The box has half size 0.4 and the head radius 0.3, so they touch up to a distance of 0.7: a head
// moved to 0.5 overlaps and one moved to 0.75 doesn't. A row's expected lines are the complete
// journal, so an additional event fails it too.
TEST(PhysicsPass, BeginAndEndCases) {
  // The box comes first in each pair of lines because it was created before the head.
  const Lines inBoth = {"+1 box.begin(head/Player)", "+1 head.begin(box/Cell)"};
  const Lines outBoth = {"+1 box.end(head/Player)", "+1 head.end(box/Cell)"};
  // Called when an action runs, so each action looks up the area on the object as it is then.
  auto area = [](Object* o) { return o->GetComponent<TriggerArea>(); };
  // clang-format off
  const std::vector<PassCase> cases = {
    {"move in", Head::Outside,
     [](World&, Object* h) -> Script { return {[=] { h->transform().SetPosition({0.5f, 0}); }}; },
     inBoth},
    {"move out", Head::Inside,
     [](World&, Object* h) -> Script { return {[=] { h->transform().SetPosition({0.75f, 0}); }}; },
     outBoth},
    {"teleport: end for the old cell, then begin for the new", Head::Inside,
     [](World&, Object* h) -> Script { return {[=] { h->transform().SetPosition({5, 0}); }}; },
     {"+1 box.end(head/Player)", "+1 head.end(box/Cell)", "+1 far.begin(head/Player)", "+1 head.begin(far/Cell)"}},
    {"disable the area (its object's other components still hear the end)", Head::Inside,
     [=](World&, Object* h) -> Script { return {[=] { area(h)->SetEnabled(false); }}; },
     outBoth},
    {"deactivate the object", Head::Inside,
     [](World&, Object* h) -> Script { return {[=] { h->SetActive(false); }}; },
     {"+1 box.end(head/Player)"}},
    {"destroy the object: the end keeps its tag", Head::Inside,
     [](World&, Object* h) -> Script { return {[=] { Destroy(h); }}; },
     {"+1 box.end(gone/Player)"}},
    {"destroy only the area", Head::Inside,
     [=](World&, Object* h) -> Script { return {[=] { Destroy(area(h)); }}; },
     outBoth},
    {"re-enable while overlapping gives a new begin", Head::Inside,
     [=](World&, Object* h) -> Script {
       // Two actions run in two successive frames with a pass between them, which sees the
       // disabled area and ends the pair; the next pass begins it anew at +2.
       return {[=] { area(h)->SetEnabled(false); }, [=] { area(h)->SetEnabled(true); }};
     },
     {"+1 box.end(head/Player)", "+1 head.end(box/Cell)", "+2 box.begin(head/Player)", "+2 head.begin(box/Cell)"}},
    {"disable and re-enable between two passes shows nothing", Head::Inside,
     [=](World&, Object* h) -> Script {
       // Both calls sit in one action, so no pass falls between them and the pair is found just as
       // it was.
       return {[=] { area(h)->SetEnabled(false); area(h)->SetEnabled(true); }};
     },
     {}},
    {"created overlapping: begin once it has started", Head::None,
     [](World& w, Object*) -> Script { return {[&w] { w.Area("head", {0, 0}, World::Circle(0.3f), "Player"); }}; },
     inBoth},
    {"created in a start step: not live until its own start", Head::None,
     [](World& w, Object*) -> Script {
       // The spawner made at offset 0 starts in frame 1 and creates the head there, ahead of that
       // frame's pass. The head itself starts in frame 2, so its begin comes at +2 rather than +1.
       return {[&w] { w.engine.CreateObject("spawner")->AddComponent<Spawner>().world = &w; }};
     },
     {"+2 box.begin(head/Player)", "+2 head.begin(box/Cell)"}},
    {"a static area moved onto a moving one", Head::Outside,
     [](World& w, Object*) -> Script { return {[&w] { w.engine.FindObject("far")->transform().SetPosition({2, 0}); }}; },
     {"+1 far.begin(head/Player)", "+1 head.begin(far/Cell)"}},
    {"two static areas never pair", Head::Outside,
     [](World& w, Object*) -> Script { return {[&w] { w.Area("crate", {0.5f, 0}, World::Cell(), "Crate"); }}; },
     {}},
    {"two moving areas pair", Head::Outside,
     [](World& w, Object*) -> Script { return {[&w] { w.Area("ghost", {2.4f, 0}, World::Circle(0.3f), "Ghost"); }}; },
     {"+1 head.begin(ghost/Ghost)", "+1 ghost.begin(head/Player)"}},
    {"areas on the same object never pair", Head::Outside,
     [](World&, Object* h) -> Script { return {[=] { h->AddComponent<TriggerArea>(TriggerArea::Circle{0.5f}); }}; },
     {}},
    {"layer matrix off: moving in shows nothing", Head::Outside,
     [](World& w, Object* h) -> Script {
       return {[&w, h] {
         h->SetLayer(8);
         // The box stays on layer 0, so this switches off its pair with the head. The next row
         // names the two layers in the opposite order to the same effect: the matrix is symmetric.
         w.physics.layerMatrix().Set(0, 8, false);
         h->transform().SetPosition({0.5f, 0});
       }};
     },
     {}},
    {"layer matrix switched off while overlapping ends the pair", Head::Inside,
     [](World& w, Object* h) -> Script {
       // Nothing moves here. The pair ends because the pass applies the layer matrix to existing
       // contacts as well as to new ones.
       return {[&w, h] {
         h->SetLayer(8);
         w.physics.layerMatrix().Set(8, 0, false);
       }};
     },
     outBoth},
  };
  // clang-format on
  for (const PassCase& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    w.Area("box", {0, 0}, World::Cell(), "Cell");
    w.Area("far", {5, 0}, World::Cell(), "Cell");
    Object* head = nullptr;
    if (c.head != Head::None)
      head = &w.Area("head", {c.head == Head::Inside ? 0.0f : 2.0f, 0}, World::Circle(0.3f), "Player");
    // Two frames let the areas start and let the begin of a head placed inside happen, before Run
    // clears the journal.
    w.Frames(2);
    w.Run(c.script(w, head));
    EXPECT_EQ(w.journal.lines, c.expected);
  }
}

// Fixes the complete order of dispatch. In each pair the object created earlier hears first, and
// its components hear in the order they were added: a before head in the first pair, head before b
// in the second. The disabled Recorder "off" appears nowhere.
TEST(PhysicsPass, EndsBeforeBeginsEachByCreationOrderSideAThenSideB) {
  World w;
  w.Area("a", {0, 0}, World::Cell(), "Cell");
  Object& head = w.Area("head", {0, 0}, World::Circle(0.3f), "Player");
  head.GetComponent<Recorder>()->label = "h1";
  head.AddComponent<Recorder>("off").SetEnabled(false);  // disabled components hear nothing
  head.AddComponent<Recorder>("h3");
  w.Area("b", {0.5f, 0}, World::Cell(), "Cell");
  w.Area("c", {5, 0}, World::Cell(), "Cell");
  w.Frames(1);
  const Lines firstPass = {"+1 a.begin(head/Player)", "+1 h1.begin(a/Cell)", "+1 h3.begin(a/Cell)",
                           "+1 h1.begin(b/Cell)",     "+1 h3.begin(b/Cell)", "+1 b.begin(head/Player)"};
  EXPECT_EQ(w.journal.lines, firstPass);

  w.journal.lines.clear();
  // One move leaves two cells and enters a third, so a single pass has both kinds of event. All
  // ends come before the first begin, and the offset is +2 because the base is still 0.
  head.transform().SetPosition({5, 0});
  w.Frames(1);
  const Lines teleport = {"+2 a.end(head/Player)", "+2 h1.end(a/Cell)",   "+2 h3.end(a/Cell)",
                          "+2 h1.end(b/Cell)",     "+2 h3.end(b/Cell)",   "+2 b.end(head/Player)",
                          "+2 h1.begin(c/Cell)",   "+2 h3.begin(c/Cell)", "+2 c.begin(head/Player)"};
  EXPECT_EQ(w.journal.lines, teleport);
}

// Destroying an object inside a callback marks it at once, and the rest of the dispatch respects
// the mark: neither the head nor k2 hears of their pair. The end is still sent to k2 afterwards,
// so a component must be ready for an end whose begin it never got.
TEST(PhysicsPass, CallbacksAboutASideMarkedEarlierInTheSameDispatchAreSkipped) {
  World w;
  w.Area("head", {0, 0}, World::Circle(0.3f), "Player");
  Object& k1 = w.Area("k1", {0, 0}, World::Cell(), "Key");
  w.Area("k2", {0, 0}, World::Cell(), "Key");
  // The first key's begin destroys the head: the second key must not hear about it any more.
  k1.GetComponent<Recorder>()->onBegin = [](const Contact& c) { Destroy(c.otherObject.get()); };
  w.journal.base = w.engine.time().frameCount;
  w.Frames(1);
  EXPECT_EQ(w.journal.lines, (Lines{"+1 head.begin(k1/Key)", "+1 k1.begin(head/Player)"}));
  // The head is gone by the next pass: both pairs stopped overlapping, so both end.
  w.journal.lines.clear();
  w.Frames(1);
  EXPECT_EQ(w.journal.lines, (Lines{"+2 k1.end(gone/Player)", "+2 k2.end(gone/Player)"}));
  EXPECT_EQ(w.physics.ContactCount(), 0u);
}

// The event is seen from the receiver's side: self is the box's own area and other is the head's,
// although the head was created first and is the first side of the pair.
TEST(PhysicsPass, PayloadNamesBothAreasAndCopiesTheOtherSide) {
  World w;
  Object& head = w.Area("head", {0, 0}, World::Circle(0.3f), "Player");
  head.SetLayer(5);
  Object& box = w.Area("box", {0, 0}, World::Cell(), "Cell");
  w.Frames(1);
  const auto& seen = box.GetComponent<Recorder>()->seen;
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].self.get(), box.GetComponent<TriggerArea>());
  EXPECT_EQ(seen[0].other.get(), head.GetComponent<TriggerArea>());
  EXPECT_EQ(seen[0].otherObject.get(), &head);
  EXPECT_EQ(seen[0].otherTag, "Player");
  EXPECT_EQ(seen[0].otherLayer, 5);
}

TEST(PhysicsPass, ThrowingCallbackIsLoggedAndTheDispatchGoesOn) {
  // The message in the log is expected to carry the component's plain type name, so renaming this
  // struct changes the text checked below.
  struct Thrower : Component {
    void OnContactBegin(const Contact&) override { throw std::runtime_error("boom"); }
  };
  World w;
  Object& head = w.Area("head", {0, 0}, World::Circle(0.3f), "Player");
  head.AddComponent<Thrower>();
  Object& box = w.Area("box", {0, 0}, World::Cell(), "Cell");
  LogCapture log;
  // The head was created first, so the exception is thrown before the box gets its turn. The box's
  // one recorded event shows that dispatch went on past it.
  w.Frames(1);
  EXPECT_TRUE(log.Contains("Exception in Thrower: boom"));
  EXPECT_EQ(box.GetComponent<Recorder>()->seen.size(), 1u);
}

// Built without World, which would install physics straight away. The journal pointer is therefore
// set and cleared by hand.
TEST(PhysicsPass, AreasMadeBeforeInstallJoinLaterAndKeepCreationOrder) {
  Engine engine;
  Journal journal;
  g_journal = &journal;
  LogCapture log;
  // The box is made first but joins last: its object is inactive while physics gets installed.
  Object& box = *engine.CreateObject("box");
  box.SetTag("Cell");
  box.SetActive(false);
  box.AddComponent<TriggerArea>(TriggerArea::Box{{0.8f, 0.8f}}).SetStatic(true);
  box.AddComponent<Recorder>("box");
  Object& head = *engine.CreateObject("head");
  head.SetTag("Player");
  head.AddComponent<TriggerArea>(TriggerArea::Circle{0.3f});
  head.AddComponent<Recorder>("head");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains("physics is not installed on this engine: trigger areas and bodies stay inert"));
  Physics& physics = Physics::Install(engine);
  // Installing picks up the active head alone. The box joins when its object is activated, without
  // a frame in between.
  EXPECT_EQ(physics.AreaCount(), 1u);
  box.SetActive(true);
  EXPECT_EQ(physics.AreaCount(), 2u);
  engine.Step();
  // The box joined last but is still named first, so the order comes from creation and not from
  // joining.
  EXPECT_EQ(journal.lines, (Lines{"+1 box.begin(head/Player)", "+1 head.begin(box/Cell)"}));
  // The journal is a local that goes before the engine does, so the pointer must not outlive this
  // scope.
  g_journal = nullptr;
}

// The snake's head (radius 0.3) against element cells (half size 0.4) on a 1-unit grid.
TEST(PhysicsPass, SnakeHeadTouchesNoNeighbourAtRestAndItsNextCellAfterMovingThree) {
  // The near edge of a neighbour lies at 1 - 0.4 = 0.6. At rest the head reaches 0.3 and touches
  // none; after a move of 0.3 it reaches exactly 0.6, and touching counts.
  const std::vector<std::pair<Vec2, std::string>> moves = {
      {{0.3f, 0}, "c1_0"}, {{-0.3f, 0}, "c-1_0"}, {{0, 0.3f}, "c0_1"}, {{0, -0.3f}, "c0_-1"}};
  for (const auto& [step, cell] : moves) {
    SCOPED_TRACE(cell);
    World w;
    for (int y = -1; y <= 1; ++y)
      for (int x = -1; x <= 1; ++x)
        w.Area("c" + std::to_string(x) + "_" + std::to_string(y), {float(x), float(y)}, World::Cell(), "Cell");
    Object& head = w.Area("head", {0, 0}, World::Circle(0.3f), "Player");
    head.GetComponent<Recorder>()->label = "head";
    w.Frames(2);
    ASSERT_EQ(head.GetComponent<Recorder>()->seen.size(), 1u);  // its own cell only
    EXPECT_EQ(head.GetComponent<Recorder>()->seen[0].otherObject->name(), "c0_0");
    Object* h = &head;
    Vec2 s = step;
    // The first action goes to 0.25, where the head reaches 0.55 and must still touch nothing new.
    // The second goes the full 0.3, so the begin is due at +2 and not at +1.
    w.Run({[=] { h->transform().SetPosition(s * (0.25f / 0.3f)); }, [=] { h->transform().SetPosition(s); }});
    EXPECT_EQ(w.journal.lines, (Lines{"+2 " + cell + ".begin(head/Player)", "+2 head.begin(" + cell + "/Cell)"}));
  }
}

// Areas that keep moving are found through boxes stretched ahead of them, and pairs whose boxes are
// apart skip the exact test: neither may change what pairs. A box glides along a row of cells in
// steps of 1/8 with a second box touching it edge to edge behind (distance 0 counts as touching).
TEST(PhysicsPass, AGlidingAreaMeetsEachCellOnTimeAndKeepsTouchingItsFollower) {
  // The head must report exactly one begin and one end for each cell and nothing about the
  // follower, which it touches all the way along.
  World w;
  for (int x = 1; x <= 3; ++x) w.Area("c" + std::to_string(x), {float(x), 0}, World::Cell(), "Cell");
  // Not static, so that the two boxes can pair with the static cells and with each other. Centres
  // 0.5 apart put their edges exactly together.
  World::Shape half{false, 0, {0.5f, 0.5f}, false};
  Object* head = &w.Area("head", {0, 0}, half, "Player");
  Object* follower = &w.Area("follower", {-0.5f, 0}, half, "Tail");
  w.Frames(2);
  ASSERT_EQ(head->GetComponent<Recorder>()->seen.size(), 1u);  // the follower
  Script glide;
  for (int n = 1; n <= 32; ++n)
    glide.push_back([=] {
      // Both boxes move in the same action, so no pass sees them apart. Steps of 1/8 are exact in
      // floating point, so the distance between them stays exactly 0.
      head->transform().SetPosition({0.125f * n, 0});
      follower->transform().SetPosition({0.125f * n - 0.5f, 0});
    });
  w.Run(glide);
  Lines heard;
  for (const std::string& line : w.journal.lines)
    if (line.find(" head.") != std::string::npos) heard.push_back(line);
  // Half sizes 0.25 and 0.4: a cell at x is touched from x - 0.625 (frame 8x - 5) until x + 0.75.
  Lines expected;
  for (int x = 1; x <= 3; ++x) {
    // With x = 1 the begin is due at frame 3, position 0.375, and the end at frame 14, position
    // 1.75. Action n runs at offset n - 1 and is seen at +n, so the frame number equals n.
    expected.push_back("+" + std::to_string(8 * x - 5) + " head.begin(c" + std::to_string(x) + "/Cell)");
    if (8 * x + 6 <= 32)
      expected.push_back("+" + std::to_string(8 * x + 6) + " head.end(c" + std::to_string(x) + "/Cell)");
  }
  // The cells overlap in time: cell 2 begins at 11, before cell 1 ends at 14. Sorting on the
  // number after the plus sign restores journal order, and as all six numbers differ there are no
  // ties.
  std::sort(expected.begin(), expected.end(),
            [](const std::string& a, const std::string& b) { return std::stoi(a.substr(1)) < std::stoi(b.substr(1)); });
  EXPECT_EQ(heard, expected);
}

// --- Queries --------------------------------------------------------------------------------------

TEST(PhysicsQueries, OverlapCircleSeesEnabledActiveUnmarkedAreasStartedOrNotInCreationOrder) {
  // No frame runs in this test, so what the queries find depends on the current state of the
  // objects and not on an earlier pass.
  World w;
  Object& late = w.Area("late", {0.2f, 0}, World::Circle(0.3f));
  Object& first = w.Area("first", {-0.2f, 0}, World::Cell());
  Object& disabled = w.Area("disabled", {0, 0}, World::Circle(0.3f));
  disabled.GetComponent<TriggerArea>()->SetEnabled(false);
  Object& inactive = w.Area("inactive", {0, 0}, World::Circle(0.3f));
  inactive.SetActive(false);
  Object& marked = w.Area("marked", {0, 0}, World::Circle(0.3f));
  // Destruction is only pending at this point, as no frame has followed, but a marked object is
  // already left out of the results.
  Destroy(&marked);
  Object& other = w.Area("otherLayer", {0, 0.1f}, World::Circle(0.3f));
  other.SetLayer(3);
  w.Area("away", {3, 0}, World::Cell());
  // Nothing has started yet: queries still see the areas, on their current transforms.
  late.transform().SetPosition({0.3f, 0});
  auto names = [](const std::vector<Ref<TriggerArea>>& v) {
    std::vector<std::string> out;
    for (auto& r : v) out.push_back(r->object().name());
    return out;
  };
  EXPECT_EQ(names(w.physics.OverlapCircleAll({0, 0}, 0.1f)), (std::vector<std::string>{"late", "first", "otherLayer"}));
  EXPECT_EQ(names(w.physics.OverlapCircleAll({0, 0}, 0.1f, LayerBit(3))), (std::vector<std::string>{"otherLayer"}));
  EXPECT_EQ(names(w.physics.OverlapCircleAll({0, 0}, 0.1f, ~LayerBit(3))), (std::vector<std::string>{"late", "first"}));
  // No polygon skin: the 0.8 box ends at 3.4.
  EXPECT_TRUE(w.physics.OverlapCircle({3.398f, 0}, 0.001f));
  EXPECT_FALSE(w.physics.OverlapCircle({3.404f, 0}, 0.001f));
  // A mask of 0 selects no layer, so nothing is found even where several areas overlap.
  EXPECT_FALSE(w.physics.OverlapCircle({0, 0}, 0.1f, 0));
  (void)first;
}

// The scale applies before the rotation: the child's local (1, 0) becomes (2, 0), turns to (0, 2)
// and lands at (10, 2). The box then spans x from 9.9 to 10.1 and y from 1 to 3, and each query
// below sits just inside or just outside an edge.
TEST(PhysicsQueries, AreasFollowTheWorldRotationAndScaleOfTheirObject) {
  World w;
  Object& parent = *w.engine.CreateObject("parent");
  parent.transform().SetPosition({10, 0});
  parent.transform().SetLocalEulerAngles({0, 0, 90});
  parent.transform().SetLocalScale({2, 1, 1});
  Object& child = *w.engine.CreateObject("bar", &parent);
  child.transform().SetLocalPosition({1, 0});                           // world (10, 2)
  child.AddComponent<TriggerArea>(TriggerArea::Box{{1, 0.2f}});         // 2 x 0.2 after the scale, then upright
  child.AddComponent<TriggerArea>(TriggerArea::Circle{0.25f, {0, 4}});  // scaled to 0.5 at world (6, 2)
  EXPECT_TRUE(w.physics.OverlapCircle({10, 2.9f}, 0.01f));
  EXPECT_FALSE(w.physics.OverlapCircle({10, 3.1f}, 0.01f));
  EXPECT_FALSE(w.physics.OverlapCircle({10.2f, 2}, 0.01f));
  // The circle's right edge is at 6 + 0.5 = 6.5. Under the uneven scale of 2 and 1 its radius
  // grows by 2 and it stays a circle.
  EXPECT_TRUE(w.physics.OverlapCircle({6.45f, 2}, 0.01f));
  EXPECT_FALSE(w.physics.OverlapCircle({6.55f, 2}, 0.01f));
  // Moving the parent moves the areas.
  parent.transform().SetPosition({20, 0});
  EXPECT_TRUE(w.physics.OverlapCircle({20, 2.9f}, 0.01f));
  EXPECT_FALSE(w.physics.OverlapCircle({10, 2.9f}, 0.01f));
}

TEST(PhysicsQueries, RayCastGivesTheNearestHitAndIgnoresAShapeAroundTheOrigin) {
  World w;
  w.Area("near", {3, 0}, World::Cell(1));
  Object& farBox = w.Area("far", {6, 0}, World::Cell(1));
  farBox.SetLayer(2);
  w.Area("ball", {0, 3}, World::Circle(0.5f));

  // The direction has length 2, yet the distance is 2.5 in world units: only its heading counts.
  // The box at 3 with half size 0.5 has its near face there, and the normal points back towards
  // the origin of the ray.
  auto hit = w.physics.RayCast({0, 0}, {2, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->area->object().name(), "near");
  EXPECT_NEAR(hit->distance, 2.5f, 1e-5f);
  EXPECT_NEAR(hit->point.x, 2.5f, 1e-5f);
  EXPECT_NEAR(hit->normal.x, -1, 1e-5f);

  hit = w.physics.RayCast({3, 0}, {1, 0});  // starts inside "near"
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->area->object().name(), "far");
  EXPECT_NEAR(hit->distance, 2.5f, 1e-5f);

  // The mask makes the ray pass through "near", which lies on another layer, and report the box
  // behind it.
  hit = w.physics.RayCast({0, 0}, {1, 0}, 100, LayerBit(2));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->area->object().name(), "far");

  hit = w.physics.RayCast({0, 0}, {0, 1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->area->object().name(), "ball");
  EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);
  EXPECT_NEAR(hit->normal.y, -1, 1e-4f);

  // Three ways to hit nothing: a range that ends short of the face at 2.5, a heading away from the
  // shapes, and a zero direction, which gives an empty result.
  EXPECT_FALSE(w.physics.RayCast({0, 0}, {1, 0}, 2.4f));
  EXPECT_FALSE(w.physics.RayCast({0, 0}, {-1, 0}));
  EXPECT_FALSE(w.physics.RayCast({0, 0}, {0, 0}));
}

// --- Bodies ---------------------------------------------------------------------------------------

struct BodyWorld : World {
  // Adds a body with no trigger area, so these tests cover motion alone.
  Body2D& Body(const std::string& name, Vec3 pos = {}) {
    Object& o = *engine.CreateObject(name);
    o.transform().SetPosition(pos);
    return o.AddComponent<Body2D>();
  }
};

// The length of one frame in these headless runs, which is also one physics step.
constexpr float kDt = 1.0f / 64.0f;

// One body for each way of moving. With n = 32 the doubled gravity gives -9.81 units/s and a fall
// of about 2.53. Physics writes x and y only, so the z of 7 must come back exactly, and the
// kinematic body ignores gravity while it covers 1 x 0.5 s.
TEST(PhysicsBodies, FallUnderGravityTimesTheirScaleAndWriteTheirObject) {
  BodyWorld w;
  Body2D& twice = w.Body("twice", {1, 0, 7});
  twice.SetGravityScale(2);
  Body2D& floating = w.Body("floating", {2, 0});
  floating.SetGravityScale(0);
  Body2D& kinematic = w.Body("kinematic");
  kinematic.SetType(BodyType::Kinematic);
  kinematic.SetVelocity({1, 0});
  Body2D& fixed = w.Body("static", {3, 3});
  fixed.SetType(BodyType::Static);
  const int n = 32;
  w.Frames(n);
  // Semi-implicit Euler: v_n = n g h, y_n = g h^2 n (n + 1) / 2.
  const float g = -9.81f * 2;
  EXPECT_NEAR(twice.velocity().y, g * kDt * n, 1e-4f);
  EXPECT_NEAR(twice.transform().position().y, g * kDt * kDt * n * (n + 1) / 2, 1e-4f);
  EXPECT_EQ(twice.transform().position().x, 1);
  EXPECT_EQ(twice.transform().position().z, 7);
  EXPECT_EQ(floating.transform().position(), (Vec3{2, 0, 0}));
  EXPECT_NEAR(kinematic.transform().position().x, 0.5f, 1e-5f);
  EXPECT_EQ(kinematic.transform().position().y, 0);
  EXPECT_EQ(fixed.transform().position(), (Vec3{3, 3, 0}));
}

TEST(PhysicsBodies, ImpulseForceDragSpinAndTeleport) {
  BodyWorld w;
  // Without gravity, each change in velocity below comes from the one call under test.
  w.physics.SetGravity({0, 0});
  Body2D& b = w.Body("b");
  b.SetMass(2);
  // An impulse acts at once, without waiting for a step: 4 / mass 2 = 2.
  b.AddImpulse({4, 0});
  EXPECT_EQ(b.velocity(), (Vec2{2, 0}));
  b.SetLinearDrag(8);
  b.SetAngularVelocity(90);
  w.Frames(1);
  // Drag divides the velocity by 1 + h x drag, here 1.125, which leaves about 1.78.
  EXPECT_NEAR(b.velocity().x, 2 / (1 + kDt * 8), 1e-5f);
  b.SetLinearDrag(0);
  b.SetVelocity({0, 0});
  b.AddForce({128, 0});  // one step: dv = F / m * h = 1
  w.Frames(1);
  EXPECT_NEAR(b.velocity().x, 1, 1e-5f);
  w.Frames(1);
  EXPECT_NEAR(b.velocity().x, 1, 1e-5f);  // the force acted once
  // Completes 64 frames since the spin was set, one second at 90 degrees per second.
  w.Frames(61);
  EXPECT_NEAR(b.transform().worldRotationZ(), 90, 1e-3f);
  EXPECT_EQ(b.angularVelocity(), 90);  // kept exactly through the steps

  // Writing the transform moves the body as well: the next step starts from 50 and adds the
  // velocity of 1 for 1/64 s.
  b.transform().SetPosition({50, 50});
  w.Frames(1);
  EXPECT_NEAR(b.transform().position().x, 50 + kDt, 1e-4f);
  EXPECT_EQ(b.transform().position().y, 50);
}

TEST(PhysicsBodies, FreezeKeepsVelocityAndRestoresExactly) {
  BodyWorld w;
  Body2D& b = w.Body("b");
  b.SetVelocity({1, 2});
  b.SetAngularVelocity(30);
  w.Frames(1);
  // Taken while the body is still simulated. The state includes that flag, which is why restoring
  // it below also sets the body going again.
  const Body2D::State saved = b.SaveState();
  const Vec3 where = b.transform().position();
  b.SetSimulated(false);
  w.Frames(10);
  EXPECT_EQ(b.transform().position(), where);
  EXPECT_EQ(b.velocity(), saved.velocity);
  // Overwrites the velocity that the freeze preserved, so the check after the restore can pass
  // only if the saved value is put back.
  b.SetVelocity({0, 0});
  b.RestoreState(saved);
  EXPECT_EQ(b.velocity(), saved.velocity);
  EXPECT_EQ(b.angularVelocity(), 30);
  EXPECT_TRUE(b.simulated());
  w.Frames(1);
  EXPECT_NE(b.transform().position(), where);
}

TEST(PhysicsBodies, CanvasUnitBodiesFallAHundredTimesFasterWithoutTheStepSpeedLimit) {
  BodyWorld w;
  Body2D& piece = w.Body("piece");
  // Velocity is read in the object's units, 100 to the metre, so gravity becomes 9.81 x 100 = 981
  // units/s each second.
  piece.SetUnitsPerMetre(100);
  w.Frames(64);
  // 981 units/s after one second; the solver's 2-metre-per-step cap would hold it at 128 units/s.
  EXPECT_NEAR(piece.velocity().y, -981, 0.05f);
}

}  // namespace
