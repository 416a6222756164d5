#include "run/UIState.hpp"

#include <array>
#include <sstream>
#include <utility>

namespace {
constexpr std::array<std::pair<UIState, const char*>, 8> kNames{{{UIState::CONTINUE, "CONTINUE"},
                                                                 {UIState::END_GAME, "END_GAME"},
                                                                 {UIState::IN_GAME, "IN_GAME"},
                                                                 {UIState::TITLE, "TITLE"},
                                                                 {UIState::OVERLAY, "OVERLAY"},
                                                                 {UIState::EGG, "EGG"},
                                                                 {UIState::COLLECTION, "COLLECTION"},
                                                                 {UIState::PAUSED, "PAUSED"}}};
}

std::string UIStateNames(UIState s) {
  std::string out;
  for (const auto& [bit, name] : kNames)
    if (Any(s & bit)) out += (out.empty() ? "" : "|") + std::string(name);
  return out.empty() ? "NONE" : out;
}

bool ParseUIStates(const std::string& text, UIState& out) {
  UIState result = UIState::NONE;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, '|');) {
    if (part == "NONE") continue;
    bool known = false;
    for (const auto& [bit, name] : kNames)
      if (part == name) {
        result = result | bit;
        known = true;
      }
    if (!known) return false;
  }
  out = result;
  return true;
}
