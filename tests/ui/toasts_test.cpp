// Toasts: a second toast of a kind merges into the one on screen (the caller keeps a handle to the
// toast really shown, the longer text sets the time, a hiding toast comes back, a restart punch
// never drifts), reading times, removal and cleanup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InterfaceTestUtil.hpp"
#include "content/Catalogue.hpp"
#include "content/InterfaceContent.hpp"
#include "platform/core/Log.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"
#include "ui/BasicToast.hpp"
#include "ui/OverlayToast.hpp"
#include "ui/ToastManager.hpp"

using namespace plat;
using interfacetest::InterfaceFixture;

namespace {

class ToastsTest : public InterfaceFixture {
 public:
  ToastsTest() {
    content::RegisterCatalogue(engine);
    toasts = ToastManager::script();
  }
  BasicToast* Show(const std::string& message) { return dynamic_cast<BasicToast*>(toasts->ShowToast(message)); }
  std::size_t Copies() { return engine.FindAll<BasicToast>().size(); }
  static Vec3 ContainerScale(BasicToast& t) { return t._container->transform().localScale(); }

  ToastManager* toasts = nullptr;
};

TEST_F(ToastsTest, AToastMergedIntoAnotherReturnsTheShownOneAndItsNewCopyGoes) {
  Ref<BasicToast> first(Show("Gem found"));
  ASSERT_TRUE(first);
  RunFrames(1);
  Ref<BasicToast> second(Show("Key found"));
  EXPECT_TRUE(second == first) << "the caller holds the toast on screen";
  EXPECT_EQ(first->GetText(), "Key found");
  RunFrames(1);
  EXPECT_EQ(Copies(), 1u);
  EXPECT_EQ(toasts->CurrentToasts().size(), 1u);

  // The handle stays good for hiding the toast later.
  toasts->RemoveToast(second.get());
  EXPECT_TRUE(first->IsClosing());
  RunSeconds(0.3);
  EXPECT_FALSE(first);
  EXPECT_TRUE(toasts->CurrentToasts().empty());
}

TEST_F(ToastsTest, ShownTwiceWithinItsTimeOneToastStaysItsTimerRestartsAndItPunchesBack) {
  Ref<BasicToast> toast(Show("Sound off"));
  RunSeconds(1.0);
  Show("Music off");
  RunFrames(3);
  ASSERT_TRUE(toast);
  EXPECT_NE(ContainerScale(*toast), (Vec3{1, 1, 1})) << "the restart punches";
  RunSeconds(1.2);  // 2.2 s after the first: past its own time, within the restarted one
  ASSERT_TRUE(toast);
  EXPECT_FALSE(toast->IsClosing());
  EXPECT_EQ(ContainerScale(*toast), (Vec3{1, 1, 1}));
  EXPECT_EQ(Copies(), 1u);
  RunSeconds(0.6);  // 1.5 s after the restart, plus the hide
  EXPECT_FALSE(toast);
}

TEST_F(ToastsTest, MergingKeepsTheLongerTextOnScreenLongEnoughToRead) {
  Ref<BasicToast> toast(Show("Saved"));
  RunFrames(1);
  Show("You found the key that opens every door here");  // 9 words: 2.7 s
  EXPECT_FLOAT_EQ(toast->dismissTime, 2.7f);
  RunSeconds(2.6);
  ASSERT_TRUE(toast);
  EXPECT_FALSE(toast->IsClosing()) << "the restart used the new text's time";
  RunSeconds(0.2);
  EXPECT_TRUE(!toast || toast->IsClosing());
}

TEST_F(ToastsTest, AToastMergedWhileHidingShowsAgainWithTheNewText) {
  Ref<BasicToast> toast(Show("Sound off"));
  RunSeconds(1.55);
  ASSERT_TRUE(toast && toast->IsClosing());
  EXPECT_EQ(Show("Sound on"), toast.get());
  EXPECT_FALSE(toast->IsClosing());
  RunSeconds(0.5);
  ASSERT_TRUE(toast) << "the pending hide was cancelled";
  EXPECT_EQ(toast->GetText(), "Sound on");
  EXPECT_TRUE(toast->text->object().activeInHierarchy());
}

TEST_F(ToastsTest, RestartsInQuickSuccessionLeaveTheContainerAtItsOwnScale) {
  Ref<BasicToast> toast(Show("One"));
  RunFrames(20);
  for (int gap : {2, 5, 3}) {
    Show("Again");
    RunFrames(gap);
  }
  RunSeconds(0.4);
  ASSERT_TRUE(toast);
  EXPECT_EQ(ContainerScale(*toast), (Vec3{1, 1, 1}));
}

TEST_F(ToastsTest, ReadingTimeCountsWordsBetweenSpacesAndLineBreaks) {
  struct Case {
    const char* text;
    float seconds;
  } cases[] = {
      {"", 0}, {"   ", 0}, {"Hello", 0.3f}, {"three  words\nhere", 0.9f}, {"a\r\nb", 0.6f}, {" lead and trail ", 0.9f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(OverlayToast::GetReadTimeForString(c.text), c.seconds) << c.text;
}

TEST_F(ToastsTest, MissingTemplatesAndDestroyedToastsLeaveNothingBehind) {
  LogCapture log;
  EXPECT_EQ(toasts->GetToast("NoSuchToast"), nullptr);
  EXPECT_TRUE(log.Contains("The toast you are looking for does not exist"));
  EXPECT_EQ(toasts->ShowToast(static_cast<OverlayToast*>(nullptr)), nullptr);

  // A scene load takes the toast with it, and its entry.
  engine.RegisterScene("level", [] { CreateObject("CameraUI")->AddComponent<Camera>(); });
  Show("Bye");
  engine.LoadScene("level");
  RunFrames(1);
  EXPECT_TRUE(toasts->_currentToasts.empty());
  EXPECT_EQ(Copies(), 0u);

  toasts->basicToast = {};
  log.Clear();
  EXPECT_EQ(toasts->ShowToast(std::string("Nowhere")), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

}  // namespace
