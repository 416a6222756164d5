// The main-thread dispatcher: FIFO, never inline, a drain runs only what was posted before it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Calls.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"

namespace plat {
namespace {

using Trace = std::vector<std::string>;

// The dispatcher is process-wide: start every case accepting posts with an empty queue.
struct DispatcherFixture : ::testing::Test {
  Trace trace;
  void SetUp() override {
    // An engine destroyed in an earlier case leaves the dispatcher refusing posts, so it is
    // reopened before the queue is emptied.
    MainThread::Reset();
    MainThread::Drain();
  }
  // Queued Log actions hold a pointer to this fixture, so they must run while it still exists
  // rather than in a later case.
  void TearDown() override { MainThread::Drain(); }
  // The name is copied into the action, but the trace is reached through the fixture pointer.
  std::function<void()> Log(std::string name) {
    return [this, name] { trace.push_back(name); };
  }
};

TEST_F(DispatcherFixture, RunsFifoAndNeverInline) {
  for (int i = 0; i < 5; ++i) MainThread::Post(Log(std::to_string(i)));
  EXPECT_TRUE(trace.empty());
  MainThread::Drain();
  EXPECT_EQ(trace, (Trace{"0", "1", "2", "3", "4"}));
  // A second drain finds nothing: an action leaves the queue when it runs, so the count stays at
  // 5.
  MainThread::Drain();
  EXPECT_EQ(trace.size(), 5u);
}

TEST_F(DispatcherFixture, PostsMadeDuringADrainRunInTheNextOne) {
  // The nested post lands behind "second" and outside the running batch, so the first drain yields
  // two entries and the second adds the third.
  MainThread::Post([this] {
    trace.push_back("first");
    MainThread::Post(Log("posted by first"));
  });
  MainThread::Post(Log("second"));
  MainThread::Drain();
  EXPECT_EQ(trace, (Trace{"first", "second"}));
  MainThread::Drain();
  EXPECT_EQ(trace, (Trace{"first", "second", "posted by first"}));
}

TEST_F(DispatcherFixture, PostsFromManyThreadsKeepEachThreadsOrder) {
  constexpr int kThreads = 4, kPosts = 2000;
  std::vector<std::vector<int>> seen(kThreads);
  // Holds the workers until all of them exist, so that their posts overlap.
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int th = 0; th < kThreads; ++th)
    threads.emplace_back([&, th] {
      while (!go.load()) std::this_thread::yield();
      // The action runs on the draining thread, so the seen vectors are touched by the test thread
      // alone and need no lock.
      for (int i = 0; i < kPosts; ++i) MainThread::Post([&seen, th, i] { seen[th].push_back(i); });
    });
  go = true;
  // Drain while the workers post: each drain takes a consistent prefix of every thread's posts.
  // The deadline only keeps a lost post from hanging the run.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    MainThread::Drain();
    std::size_t total = 0;
    for (auto& s : seen) total += s.size();
    if (total == static_cast<std::size_t>(kThreads * kPosts)) break;
    std::this_thread::yield();
  }
  // Joining comes before the assertions because a failed ASSERT returns at once, and destroying a
  // joinable thread terminates the process.
  for (auto& t : threads) t.join();
  for (int th = 0; th < kThreads; ++th) {
    ASSERT_EQ(seen[th].size(), static_cast<std::size_t>(kPosts));
    // Value i at index i rules out a lost, repeated or reordered post within a thread; order
    // between threads is left open.
    for (int i = 0; i < kPosts; ++i) ASSERT_EQ(seen[th][i], i) << "thread " << th;
  }
}

TEST_F(DispatcherFixture, PostsAfterShutdownAreDroppedUntilReset) {
  // Covers both sides of the shutdown: this action is discarded from the queue, the next is
  // refused on arrival.
  MainThread::Post(Log("pending at shutdown"));
  MainThread::Shutdown();
  MainThread::Post(Log("after shutdown"));
  MainThread::Drain();
  EXPECT_TRUE(trace.empty());
  MainThread::Reset();
  MainThread::Post(Log("after reset"));
  MainThread::Drain();
  EXPECT_EQ(trace, (Trace{"after reset"}));
}

TEST_F(DispatcherFixture, AThrowingActionIsLoggedAndTheRestStillRun) {
  LogCapture log;
  MainThread::Post([] { throw std::runtime_error("action failed"); });
  MainThread::Post(Log("next"));
  MainThread::Drain();
  EXPECT_EQ(trace, (Trace{"next"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.ContainsSubstring("action failed"));
}

TEST_F(DispatcherFixture, WhenRethrowingTheRestOfTheBatchRunsNextTime) {
  EngineConfig cfg;
  cfg.rethrowExceptions = true;
  Engine e(cfg);
  MainThread::Post([] { throw std::runtime_error("action failed"); });
  MainThread::Post(Log("next"));
  MainThread::Post(Log("last"));
  // The throwing action is used up, while "next" and "last" stay queued ahead of anything posted
  // afterwards.
  EXPECT_THROW(MainThread::Drain(), std::runtime_error);
  MainThread::Post(Log("posted later"));
  MainThread::Drain();
  EXPECT_EQ(trace, (Trace{"next", "last", "posted later"}));
}

// With an engine: a post runs in phase 3 of a later frame, before that frame's per-frame steps.
class Poster : public Component {
 public:
  Trace* trace = nullptr;
  void OnUpdate() override {
    const std::string f = std::to_string(Time().frameCount);
    trace->push_back("update@" + f);
    if (Time().frameCount == 2) {
      // The action may outlive the component, so it carries a checked handle and its own copy of
      // the trace pointer.
      Ref<Poster> self(this);
      MainThread::Post([self, t = trace] {
        t->push_back("action@" + std::to_string(Time().frameCount) + (self ? " owner alive" : " owner gone"));
      });
      trace->push_back("posted@" + f);
    }
  }
};

TEST_F(DispatcherFixture, EnginePostsRunInTheNextFramesDispatcherPhase) {
  Engine e;
  auto& p = e.CreateObject("p")->AddComponent<Poster>();
  // Must be set before the first step, since OnUpdate dereferences the pointer without a check.
  p.trace = &trace;
  for (int i = 0; i < 3; ++i) e.Step();
  EXPECT_EQ(trace, (Trace{"update@1", "update@2", "posted@2", "action@3 owner alive", "update@3"}));
}

TEST_F(DispatcherFixture, AnEngineShutdownDropsWhatIsStillQueued) {
  {
    Engine e;
    e.Step();
    MainThread::Post(Log("never"));
  }
  // With no Reset after the engine is gone, this post is refused as well.
  MainThread::Post(Log("after the engine"));
  MainThread::Drain();
  EXPECT_TRUE(trace.empty());
}

}  // namespace
}  // namespace plat
