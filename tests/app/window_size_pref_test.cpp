// The remembered window size: what is stored is read back, and a stored value that is no size a
// window can have (hand-edited, from an older game, a window shrunk to nothing) is ignored, so the
// game opens its default window instead.
#include <gtest/gtest.h>

#include <memory>

#include "app/WindowSizePref.hpp"
#include "platform/prefs/InMemoryPrefs.h"
#include "platform/prefs/PlayerPrefs.h"

using plat::PlayerPrefs;

TEST(WindowSizePrefTest, AStoredSizeIsReadBackAndAnythingElseIsIgnored) {
  PlayerPrefs::Install(std::make_unique<plat::InMemoryPrefs>());
  EXPECT_FALSE(StoredWindowSize()) << "nothing stored";
  StoreWindowSize({300, 600});
  ASSERT_TRUE(StoredWindowSize());
  EXPECT_EQ(StoredWindowSize()->width, 300);
  EXPECT_EQ(StoredWindowSize()->height, 600);

  const struct {
    const char* stored;
    bool read;
  } cases[] = {
      {"64x8192", true}, {"63x600", false},   {"300x8193", false}, {"300", false},       {"300x", false},
      {"x600", false},   {"-300x600", false}, {" 300x600", false}, {"300x600x2", false}, {"3e2x600", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    PlayerPrefs::SetString(kWindowSizeKey, c.stored);
    EXPECT_EQ(StoredWindowSize().has_value(), c.read);
  }
}
