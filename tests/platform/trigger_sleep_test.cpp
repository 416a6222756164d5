// Trigger areas of deactivated ("sleeping") objects: a room behind the snake is deactivated but kept,
// and its areas must drop out of contacts and queries until it wakes, then come back on their
// current transforms.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ScriptDriver.hpp"
#include "platform/physics/Contact.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TriggerArea.h"
#include "platform/scene/Engine.h"

using namespace plat;

namespace {

using Lines = std::vector<std::string>;
Lines* g_lines = nullptr;
std::uint64_t g_base = 0;

// Notes contacts as "+<frames after the first scripted frame> <label>.<begin|end>(<other>)".
class Recorder : public Component {
 public:
  explicit Recorder(std::string l) : label(std::move(l)) {}
  std::string label;
  std::function<void(const Contact&)> onBegin;
  void OnContactBegin(const Contact& c) override {
    Note("begin", c);
    if (onBegin) onBegin(c);
  }
  void OnContactEnd(const Contact& c) override { Note("end", c); }

 private:
  void Note(const char* kind, const Contact& c) {
    if (!g_lines) return;
    const std::string other = c.otherObject ? c.otherObject->name() : std::string("gone");
    g_lines->push_back("+" + std::to_string(Time().frameCount - g_base) + " " + label + "." + kind + "(" + other + ")");
  }
};

using Driver = platform_test::ScriptDriver;

// A room at the origin with two static cells, a (0, 0) and b (1, 0), and the head resting on a.
struct Level {
  Engine engine;
  Physics& physics = Physics::Install(engine);
  Lines lines;
  Object* room = nullptr;
  Object* head = nullptr;
  Driver* driver = nullptr;

  Level() {
    g_lines = &lines;
    driver = &engine.CreateObject("driver")->AddComponent<Driver>();
    room = engine.CreateObject("room").get();
    Cell("a", {0, 0}, room);
    Cell("b", {1, 0}, room);
    head = engine.CreateObject("head").get();
    head->SetTag("Player");
    head->AddComponent<TriggerArea>(TriggerArea::Circle{0.3f});
    head->AddComponent<Recorder>("head");
    Frames(2);
    lines.clear();
  }
  ~Level() { g_lines = nullptr; }

  Object& Cell(const std::string& name, Vec2 localPos, Object* parent) {
    Object& cell = *engine.CreateObject(name, parent);
    cell.transform().SetLocalPosition(localPos);
    cell.AddComponent<TriggerArea>(TriggerArea::Box{{0.8f, 0.8f}}).SetStatic(true);
    cell.AddComponent<Recorder>(name);
    return cell;
  }
  Object& Find(const std::string& name) { return *engine.FindObject(name); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
  // What the first action causes shows up at +1.
  void Run(std::vector<std::function<void()>> script) {
    lines.clear();
    g_base = engine.time().frameCount + 1;
    driver->script = std::move(script);
    driver->next = 0;
    Frames(static_cast<int>(driver->script.size()) + 2);
  }
};

using Script = std::vector<std::function<void()>>;

struct SleepCase {
  const char* name;
  std::function<Script(Level&)> script;
  Lines expected;
  std::size_t contactsAfter;  // touching pairs once it is over
  std::size_t areasAfter = 3;
};

void Check(const std::vector<SleepCase>& cases) {
  for (const SleepCase& c : cases) {
    SCOPED_TRACE(c.name);
    Level l;
    l.Run(c.script(l));
    EXPECT_EQ(l.lines, c.expected);
    EXPECT_EQ(l.physics.ContactCount(), c.contactsAfter);
    EXPECT_EQ(l.physics.AreaCount(), c.areasAfter);
  }
}

TEST(TriggerSleep, ContactsOfSleepingAndWakingAreas) {
  const Lines headLeavesA = {"+1 head.end(a)"};
  // clang-format off
  const std::vector<SleepCase> cases = {
    {"room put to sleep under the head: the head hears the end, the sleeping cell nothing",
     [](Level& l) -> Script { return {[&l] { l.room->SetActive(false); }}; },
     headLeavesA, 0},
    {"sleeping cells report nothing while the head crosses them",
     [](Level& l) -> Script {
       return {[&l] { l.room->SetActive(false); },
               [&l] { l.head->transform().SetPosition({1, 0}); },
               [&l] { l.head->transform().SetPosition({0, 0}); }};
     },
     headLeavesA, 0},
    {"room woken under the head: both sides begin at the next pass",
     [](Level& l) -> Script { return {[&l] { l.room->SetActive(false); }, [&l] { l.room->SetActive(true); }}; },
     {"+1 head.end(a)", "+2 a.begin(head)", "+2 head.begin(a)"}, 1},
    {"asleep and awake again between two passes shows nothing",
     [](Level& l) -> Script { return {[&l] { l.room->SetActive(false); l.room->SetActive(true); }}; },
     {}, 1},
    {"moved while asleep: it wakes where it is now",
     [](Level& l) -> Script {
       return {[&l] { l.room->SetActive(false); },
               [&l] { l.room->transform().SetPosition({-1, 0}); l.room->SetActive(true); }};
     },
     {"+1 head.end(a)", "+2 b.begin(head)", "+2 head.begin(b)"}, 1},
    {"only one cell put to sleep: the other stays in play",
     [](Level& l) -> Script {
       return {[&l] { l.Find("a").SetActive(false); }, [&l] { l.head->transform().SetPosition({0.5f, 0}); }};
     },
     {"+1 head.end(a)", "+2 b.begin(head)", "+2 head.begin(b)"}, 1},
    {"the head put to sleep and woken over its cell",
     [](Level& l) -> Script { return {[&l] { l.head->SetActive(false); }, [&l] { l.head->SetActive(true); }}; },
     {"+1 a.end(head)", "+2 a.begin(head)", "+2 head.begin(a)"}, 1},
    {"a sleeping room destroyed: nothing more to report, its areas are released",
     [](Level& l) -> Script { return {[&l] { l.room->SetActive(false); }, [&l] { Destroy(l.room); }}; },
     headLeavesA, 0, 1},
    {"a room put to sleep by its own cell's begin: the rest of that dispatch skips it, the ends follow",
     [](Level& l) -> Script {
       return {[&l] {
                 l.Find("a").GetComponent<Recorder>()->onBegin = [&l](const Contact&) { l.room->SetActive(false); };
                 l.head->transform().SetPosition({3, 0});
               },
               [&l] { l.head->transform().SetPosition({0.5f, 0}); }};  // onto a and b at once
     },
     {"+1 a.end(head)", "+1 head.end(a)", "+2 a.begin(head)", "+2 head.begin(a)", "+2 head.begin(b)",
      "+3 head.end(a)", "+3 head.end(b)"}, 0},
  };
  // clang-format on
  Check(cases);
}

// Areas that were never in play (added disabled inside a copy, which gets no disable step, or made
// under an inactive parent, which gets no creation step) join once they can take part.
TEST(TriggerSleep, AreasNeverInPlayJoinOnceTheyCan) {
  // clang-format off
  const std::vector<SleepCase> cases = {
    {"added disabled to a copy, enabled two frames later",
     [](Level& l) -> Script {
       l.engine.RegisterTemplate("gate", [](Object& root) {
         auto& area = root.AddComponent<TriggerArea>(TriggerArea::Box{{0.8f, 0.8f}});
         area.SetStatic(true);
         area.SetEnabled(false);
         root.AddComponent<Recorder>("gate");
       });
       return {[&l] { l.engine.Spawn(l.engine.LoadTemplate("gate")); },
               [] {},
               [&l] { l.Find("gate(Clone)").GetComponent<TriggerArea>()->SetEnabled(true); }};
     },
     {"+3 head.begin(gate(Clone))", "+3 gate.begin(head)"}, 2, 4},
    {"made under an inactive parent, the parent activated a frame later",
     [](Level& l) -> Script {
       Object* holder = l.engine.CreateObject("holder").get();
       holder->SetActive(false);
       l.Cell("inner", {0, 0}, holder);
       return {[] {}, [holder] { holder->SetActive(true); }};
     },
     {"+2 head.begin(inner)", "+2 inner.begin(head)"}, 2, 4},
  };
  // clang-format on
  Check(cases);
}

// --- Queries --------------------------------------------------------------------------------------

std::vector<std::string> Names(const std::vector<Ref<TriggerArea>>& areas) {
  std::vector<std::string> out;
  for (const auto& a : areas) out.push_back(a->object().name());
  return out;
}

std::string RayTarget(Physics& p, Vec2 from) {
  const auto hit = p.RayCast(from, {-1, 0}, 10);
  return hit ? hit->area->object().name() : std::string("nothing");
}

TEST(TriggerSleepQueries, SleepingAreasAreHiddenUntilWokenThenFoundWhereTheyAreNow) {
  Level l;
  EXPECT_EQ(Names(l.physics.OverlapCircleAll({0.5f, 0}, 0.2f)), (Lines{"a", "b", "head"}));
  EXPECT_EQ(RayTarget(l.physics, {3, 0}), "b");

  l.room->SetActive(false);
  EXPECT_EQ(Names(l.physics.OverlapCircleAll({0.5f, 0}, 0.2f)), (Lines{"head"}));
  EXPECT_EQ(RayTarget(l.physics, {3, 0}), "head");
  l.Frames(2);  // the passes while it sleeps change nothing
  EXPECT_EQ(Names(l.physics.OverlapCircleAll({0.5f, 0}, 0.2f)), (Lines{"head"}));

  // Moved while asleep, then woken: seen at once (no pass needed), at the new place only.
  l.room->transform().SetPosition({0, 5});
  EXPECT_FALSE(l.physics.OverlapCircle({0, 5}, 0.1f));
  l.room->SetActive(true);
  EXPECT_EQ(Names(l.physics.OverlapCircleAll({0.5f, 5}, 0.2f)), (Lines{"a", "b"}));
  EXPECT_EQ(Names(l.physics.OverlapCircleAll({0.5f, 0}, 0.2f)), (Lines{"head"}));
  EXPECT_EQ(RayTarget(l.physics, {3, 5}), "b");
  EXPECT_EQ(RayTarget(l.physics, {3, 0}), "head");
}

// Asks physics from its enable step what lies at a point.
class Prober : public Component {
 public:
  Vec2 at;
  Lines overlap;
  std::string ray;
  void OnEnable() override {
    Physics& p = *Physics::Current();
    overlap = Names(p.OverlapCircleAll(at, 0.1f));
    ray = RayTarget(p, at + Vec2{3, 0});
  }
};

// An area comes back into queries the moment its object is active again, even for a component
// before it on the same object whose enable step runs first in that activation.
TEST(TriggerSleepQueries, AnEarlierEnableStepInTheSameActivationSeesTheAreaAsItIs) {
  enum class Before { Sleep, NeverActive, SleepAndMove };
  struct Row {
    const char* name;
    Before before;
    Lines overlap;
    std::string ray;
  };
  const Vec2 gateAt{20, 0};
  const std::vector<Row> rows = {
      {"woken after a sleep", Before::Sleep, {"gate"}, "gate"},
      {"first activation", Before::NeverActive, {"gate"}, "gate"},
      {"moved away while asleep: not reported at its old place", Before::SleepAndMove, {}, "nothing"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Level l;
    Object& gate = *l.engine.CreateObject("gate");
    gate.transform().SetPosition(gateAt);
    if (row.before == Before::NeverActive) gate.SetActive(false);
    auto& prober = gate.AddComponent<Prober>();
    prober.at = gateAt;
    gate.AddComponent<TriggerArea>(TriggerArea::Box{{0.8f, 0.8f}}).SetStatic(true);
    l.Frames(1);
    if (row.before != Before::NeverActive) {
      gate.SetActive(false);
      l.Frames(1);
    }
    if (row.before == Before::SleepAndMove) gate.transform().SetPosition(gateAt + Vec2{0, 3});
    gate.SetActive(true);
    EXPECT_EQ(prober.overlap, row.overlap);
    EXPECT_EQ(prober.ray, row.ray);
  }
}

}  // namespace
