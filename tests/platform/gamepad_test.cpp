// Controllers as keys: d-pad buttons, one press per stick push past half deflection, A and B as Return and Escape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/desktop/GamepadKeys.h"

using namespace plat;

namespace {

TEST(GamepadKeysTest, StickPushesBecomeSingleArrowPresses) {
  std::vector<std::string> out;
  GamepadKeys pad([&](Key k, bool down) { out.push_back(std::string(KeyName(k)) + (down ? "+" : "-")); });
  using A = GamepadKeys::Axis;
  struct Step {
    A axis;
    int value;
  };
  const Step steps[] = {
      {A::LeftX, 8000},    // under half: nothing
      {A::LeftX, 20000},   // right pressed
      {A::LeftX, 30000},   // still right: no repeat
      {A::LeftX, 100},     // released
      {A::LeftX, -32768},  // left
      {A::LeftX, 32767},   // straight across: left released, right pressed
      {A::LeftY, -20000},  // up is negative y
      {A::Other, 32767},   // other axes do nothing
  };
  for (const Step& s : steps) pad.AxisEvent(s.axis, s.value);
  pad.ReleaseAll();
  EXPECT_EQ(out, (std::vector<std::string>{"RIGHT+", "RIGHT-", "LEFT+", "LEFT-", "RIGHT+", "UP+", "RIGHT-", "UP-"}));
}

TEST(GamepadKeysTest, DpadButtonsAreTheArrowsAndAAndBAreReturnAndEscape) {
  std::vector<std::string> out;
  GamepadKeys pad([&](Key k, bool down) { out.push_back(std::string(KeyName(k)) + (down ? "+" : "-")); });
  using B = GamepadKeys::Button;
  pad.ButtonEvent(B::DpadDown, true);
  pad.ButtonEvent(B::DpadDown, false);
  pad.ButtonEvent(B::Other, true);
  pad.ButtonEvent(B::DpadLeft, true);
  pad.ButtonEvent(B::A, true);
  pad.ButtonEvent(B::A, false);
  pad.ButtonEvent(B::B, true);
  EXPECT_EQ(out, (std::vector<std::string>{"DOWN+", "DOWN-", "LEFT+", "RETURN+", "RETURN-", "ESCAPE+"}));
}

}  // namespace
