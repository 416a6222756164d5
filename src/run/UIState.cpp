/*
 * Converts sets of interface states to text and back through one name table, so both directions
 * share the same spelling. Field reading builds on the parser and reports bad input through the
 * reader.
 */
#include "run/UIState.hpp"

#include <array>
#include <sstream>
#include <utility>

#include "platform/scene/Assets.h"

namespace {
// The table's order is the output order: "PAUSED|IN_GAME" parses, but is written back as
// "IN_GAME|PAUSED".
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
  // Empty text yields no parts and gives NONE. An empty part in the middle, as in
  // "IN_GAME||PAUSED", matches no name and fails.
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
  // Written only once every part is known, so a failed parse leaves the caller's value alone.
  out = result;
  return true;
}

void ReadUIStates(const plat::FieldReader& r, std::string_view field, UIState& out) {
  const nlohmann::json* v = r.Raw(field);
  // An absent field is no error and keeps the default.
  if (!v) return;
  if (!v->is_string()) return r.Error(field, "expected state names joined by '|'");
  if (!ParseUIStates(v->get<std::string>(), out))
    r.Error(field, "names an unknown state ('" + v->get<std::string>() + "')");
}
