// Events: the snapshot rule under every mid-raise mutation, owners dying, nesting and connections.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/scene/Engine.h"

using namespace plat;

namespace {

class Listener : public Component {};

// The listeners capture this, so a Fixture must stay where it was built for as long as its event
// can be raised. Each owner is a component on its own object, so one can be destroyed without
// touching the others.
struct Fixture {
  Engine engine;
  Event<int> event;
  std::vector<std::string> calls;
  std::vector<Listener*> owners;
  Fixture() {
    for (int i = 0; i < 3; ++i)
      owners.push_back(&engine.CreateObject("l" + std::to_string(i))->AddComponent<Listener>());
  }
  // The call is logged before extra runs, so calls shows the order of delivery whatever extra does
  // to the event. The same i gives the same owner and key, which is how the duplicate case
  // registers twice.
  void Add(int i, std::function<void()> extra = {}) {
    event.Subscribe(owners[i], ListenerKey(static_cast<std::uint64_t>(i)), [this, i, extra](int) {
      calls.push_back("L" + std::to_string(i));
      if (extra) extra();
    });
  }
};

TEST(EventTest, MidRaiseMutationsFollowTheSnapshotRule) {
  struct Case {
    const char* name;
    std::function<void(Fixture&)> setUp;
    std::vector<std::string> first, second;
  };
  const std::vector<Case> cases = {
      {"plain order",
       [](Fixture& f) {
         f.Add(0);
         f.Add(1);
       },
       {"L0", "L1"},
       {"L0", "L1"}},
      {"added during the raise waits for the next",
       [](Fixture& f) {
         // L0 adds another L2 at every raise. The second raise expects a single L2, the one added
         // during the first; the one it adds itself is again too late.
         f.Add(0, [&f] { f.Add(2); });
         f.Add(1);
       },
       {"L0", "L1"},
       {"L0", "L1", "L2"}},
      {"a later listener unsubscribed during the raise is still called",
       [](Fixture& f) {
         f.Add(0, [&f] { f.event.Unsubscribe(Owner(f.owners[1]), ListenerKey(std::uint64_t{1})); });
         f.Add(1);
       },
       {"L0", "L1"},
       {"L0"}},
      {"unsubscribing itself",
       [](Fixture& f) {
         f.Add(0, [&f] { f.event.Unsubscribe(Owner(f.owners[0]), ListenerKey(std::uint64_t{0})); });
         f.Add(1);
       },
       {"L0", "L1"},
       {"L1"}},
      {"the owner of a later listener destroyed during the raise is skipped",
       [](Fixture& f) {
         // No engine.Step() runs between Destroy and L1's turn, so the skip has to take effect
         // within the raise itself.
         f.Add(0, [&f] { Destroy(&f.owners[1]->object()); });
         f.Add(1);
         f.Add(2);
       },
       {"L0", "L2"},
       {"L0", "L2"}},
      {"duplicates are called twice",
       [](Fixture& f) {
         f.Add(0);
         f.Add(0);
       },
       {"L0", "L0"},
       {"L0", "L0"}},
  };
  for (const Case& c : cases) {
    // The mutations last, so each case needs a fresh fixture. The case's lambdas hold a reference
    // to it, so it must live through both raises.
    Fixture f;
    c.setUp(f);
    f.event.Raise(1);
    EXPECT_EQ(f.calls, c.first) << c.name << " (first raise)";
    f.calls.clear();
    f.event.Raise(2);
    EXPECT_EQ(f.calls, c.second) << c.name << " (second raise)";
  }
}

TEST(EventTest, NestedRaisesRunDepthFirstWithTheirOwnSnapshot) {
  Engine engine;
  Event<int> e;
  std::vector<int> seen;
  // The first listener raises the next number before the second has heard the current one.
  // Raise(1) logs 1, 2, 3 on the way in; at 3 it stops, and the second listener adds -3, -2, -1 as
  // the raises unwind.
  e.Subscribe(Owner::Process(), ListenerKey("a"), [&](int n) {
    seen.push_back(n);
    if (n < 3) e.Raise(n + 1);
  });
  e.Subscribe(Owner::Process(), ListenerKey("b"), [&](int n) { seen.push_back(-n); });
  e.Raise(1);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, -3, -2, -1}));
}

TEST(EventTest, RunawayRecursionStopsAtSixtyFourLevels) {
  Engine engine;
  Event<> e;
  int depth = 0;
  // Nothing in the listener ends the recursion; only the event's own limit does. Call 64 still
  // runs and raises again, and that raise reaches no listener and logs the one error.
  e.Subscribe(Owner::Process(), ListenerKey("r"), [&] {
    ++depth;
    e.Raise();
  });
  LogCapture capture;
  e.Raise();
  EXPECT_EQ(depth, 64);
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

TEST(EventTest, TokensAndConnectionsEndTheirSubscriptions) {
  Engine engine;
  Event<> e;
  // The listeners add 1, 10 and 100, so the sum tells which of them ran: 111 means each ran once,
  // and an unchanged 111 after the second raise means none did.
  int calls = 0;
  auto token = std::make_unique<LifetimeToken>();
  e.Subscribe(*token, ListenerKey("t"), [&] { ++calls; });
  Connection c = e.Subscribe(Owner::Process(), ListenerKey("c"), [&] { calls += 10; });
  {
    ScopedConnection scoped = e.Subscribe(Owner::Process(), ListenerKey("s"), [&] { calls += 100; });
    e.Raise();
  }
  EXPECT_EQ(calls, 111);
  token.reset();
  EXPECT_TRUE(c.Disconnect());
  EXPECT_FALSE(c.Disconnect()) << "disconnecting twice is a no-op";
  e.Raise();
  EXPECT_EQ(calls, 111);
  EXPECT_EQ(e.ListenerCount(), 0u);
}

TEST(EventTest, MemberSubscriptionsAreIdentifiedByOwnerAndMember) {
  struct Counter : Component {
    int n = 0;
    void Hit() { ++n; }
    void Other() { n += 100; }
  };
  Engine engine;
  Event<> e;
  Counter& c = engine.CreateObject("c")->AddComponent<Counter>();
  e.Subscribe(&c, &Counter::Hit);
  // If this added a second registration of Hit, the first raise would give 102 instead of 101.
  e.SubscribeOnce(&c, &Counter::Hit);  // already there
  e.Subscribe(&c, &Counter::Other);
  EXPECT_TRUE(e.IsSubscribed(&c, &Counter::Hit));
  e.Raise();
  EXPECT_EQ(c.n, 101);
  EXPECT_TRUE(e.Unsubscribe(&c, &Counter::Other));
  EXPECT_FALSE(e.Unsubscribe(&c, &Counter::Other));
  e.Raise();
  EXPECT_EQ(c.n, 102);
  Destroy(&c.object());
  engine.Step();
  e.Raise();
  EXPECT_EQ(e.ListenerCount(), 0u) << "a destroyed owner's registrations are gone";
  Connection afterGone;
  {
    Event<> shortLived;
    afterGone = shortLived.Subscribe(Owner::Process(), ListenerKey("x"), [] {});
  }
  EXPECT_FALSE(afterGone.Disconnect()) << "unsubscribing from a publisher that is gone is a no-op";
}

}  // namespace
