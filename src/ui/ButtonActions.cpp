/*
 * Keeps two tables by name, one of actions and one of state queries, and copies callables from
 * them into authored fields. Names are looked up while a field is read, so they must be registered
 * before that. Replacing an entry later does not reach the copies already handed out.
 */
#include "ui/ButtonActions.hpp"

#include <map>

#include "platform/scene/Assets.h"
#include "platform/scene/PerEngine.h"

namespace {

// The transparent comparator std::less<> lets find() take a string_view without building a string.
std::map<std::string, ButtonActions::Action, std::less<>>& Registry() {
  static plat::PerEngine<std::map<std::string, ButtonActions::Action, std::less<>>> registry;
  return registry.Get();
}

std::map<std::string, ButtonActions::State, std::less<>>& States() {
  static plat::PerEngine<std::map<std::string, ButtonActions::State, std::less<>>> states;
  return states.Get();
}

}  // namespace

void ButtonActions::Register(std::string name, Action action) { Registry()[std::move(name)] = std::move(action); }

bool ButtonActions::Has(std::string_view name) {
  auto& r = Registry();
  auto it = r.find(name);
  // A name registered with an empty function counts as unknown, because calling an empty
  // std::function throws.
  return it != r.end() && it->second;
}

std::optional<std::vector<ButtonActions::Action>> ButtonActions::Resolve(const std::vector<std::string>& names) {
  std::vector<Action> out;
  auto& r = Registry();
  for (const std::string& name : names) {
    auto it = r.find(name);
    if (it == r.end() || !it->second) return std::nullopt;
    out.push_back(it->second);
  }
  return out;
}

void ButtonActions::ReadField(const plat::FieldReader& r, std::string_view field, std::vector<Action>& out) {
  // An absent field keeps what `out` holds, while an empty list that is present clears it.
  if (!r.Has(field)) return;
  std::vector<std::string> names;
  r.Read(field, names);
  // Checked name by name first, since Resolve() cannot tell which name failed. Only the first
  // unknown one is reported.
  for (const std::string& name : names)
    if (!Has(name)) {
      r.Error(field, "names the unknown button action \"" + name + "\"");
      return;
    }
  if (std::optional<std::vector<Action>> actions = Resolve(names)) out = std::move(*actions);
}

void ButtonActions::RegisterState(std::string name, State state) { States()[std::move(name)] = std::move(state); }

void ButtonActions::ReadStateField(const plat::FieldReader& r, std::string_view field, State& out) {
  if (!r.Has(field)) return;
  std::string name;
  r.Read(field, name);
  auto& states = States();
  auto it = states.find(name);
  if (it == states.end() || !it->second) return r.Error(field, "names the unknown switch state \"" + name + "\"");
  out = it->second;
}
