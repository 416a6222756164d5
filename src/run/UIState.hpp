#pragma once
// The interface states of a run, as bit flags: a set of states is the bitwise or of its members.
#include <string>
#include <string_view>

namespace plat {
class FieldReader;
}

enum class UIState : int {
  NONE = 0,
  CONTINUE = 1,     // the snake died; the continue (revive) screen is up
  END_GAME = 2,     // the player declined to continue; the end screen is up
  IN_GAME = 4,      // a run is under way
  TITLE = 8,        // the scene has started and no run has begun
  OVERLAY = 16,     // a full-screen overlay other than the two below is open
  EGG = 32,         // the egg-cracking overlay is open
  COLLECTION = 64,  // the skin collection overlay is open
  PAUSED = 128,     // the run is paused
};

constexpr UIState operator|(UIState a, UIState b) {
  return static_cast<UIState>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr UIState operator&(UIState a, UIState b) {
  return static_cast<UIState>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool Any(UIState s) { return s != UIState::NONE; }

// "IN_GAME|PAUSED" for traces and the dump; "NONE" for no state.
std::string UIStateNames(UIState s);
// Reads the same form back (names joined by '|', case as written); false for an unknown name.
bool ParseUIStates(const std::string& text, UIState& out);
// A field of states in that form; an unknown name is reported and leaves `out` unchanged.
void ReadUIStates(const plat::FieldReader& r, std::string_view field, UIState& out);
