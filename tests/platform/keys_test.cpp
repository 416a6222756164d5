/*
 * Checks both directions of the key name mapping. The first test walks the Key values between 0
 * and Count and reads each name back through KeyFromName, so a key added without a name fails
 * there; the second feeds fixed spellings to KeyFromName, good and bad.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "platform/input/Input.h"

namespace plat {
namespace {

TEST(Keys, EveryKeyHasANameThatReadsBack) {
  for (std::size_t i = 1; i < static_cast<std::size_t>(Key::Count); ++i) {
    const Key k = static_cast<Key>(i);
    const std::string_view name = KeyName(k);
    EXPECT_FALSE(name.empty()) << "key " << i;
    EXPECT_EQ(KeyFromName(name), k) << "key " << i << " named " << name;
  }
  EXPECT_EQ(KeyName(Key::Unknown), "");
  EXPECT_EQ(KeyName(Key::Count), "");
}

TEST(Keys, NamesAsScriptsWriteThem) {
  // Letter case is ignored, but the whole text must match: "LEFT" and "left" both give Key::Left,
  // while "LEFTX" gives Unknown. The digit key answers to "0" and not to its enumerator name
  // "Num0".
  struct Case {
    const char* name;
    Key key;
  } cases[] = {
      {"LEFT", Key::Left},
      {"RIGHT", Key::Right},
      {"UP", Key::Up},
      {"DOWN", Key::Down},
      {"SPACE", Key::Space},
      {"ESCAPE", Key::Escape},
      {"RETURN", Key::Return},
      {"BACKSPACE", Key::Backspace},
      {"TAB", Key::Tab},
      {"A", Key::A},
      {"Z", Key::Z},
      {"a", Key::A},
      {"q", Key::Q},
      {"left", Key::Left},
      {"Escape", Key::Escape},
      {"0", Key::Num0},
      {"9", Key::Num9},
      {"F1", Key::F1},
      {"f12", Key::F12},
      {"F10", Key::F10},
      {"", Key::Unknown},
      {"F13", Key::Unknown},
      {"F0", Key::Unknown},
      {"LEFTX", Key::Unknown},
      {"AA", Key::Unknown},
      {"10", Key::Unknown},
      {" A", Key::Unknown},
      {"Num0", Key::Unknown},
      {"UNKNOWN", Key::Unknown},
      {"ENTER", Key::Unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyFromName(c.name), c.key) << "name '" << c.name << "'";
}

}  // namespace
}  // namespace plat
