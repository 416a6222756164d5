#pragma once
// The closed list of named actions that authored buttons may call (ButtonMethodCaller's onClick,
// ButtonOnFingerDownMethodCaller's onDown), and of named states an authored switch may start from
// (ToggleButtonMethodCaller's stateSource: the player's current choice). Content registers each action by name in code;
// a template naming an action nobody registered fails to load that field, so no text ever becomes a call on its own.
// Per engine.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {
class FieldReader;
}

class ButtonActions {
 public:
  using Action = std::function<void()>;
  using State = std::function<bool()>;

  // Registers (or replaces) an action.
  static void Register(std::string name, Action action);
  static bool Has(std::string_view name);
  // The actions for these names, in order; none when any name is unknown.
  static std::optional<std::vector<Action>> Resolve(const std::vector<std::string>& names);
  // Reads a list of action names from an authored field into `out`; an unknown name is reported as
  // a fault of that field and leaves `out` unchanged.
  static void ReadField(const plat::FieldReader& r, std::string_view field, std::vector<Action>& out);

  // Registers (or replaces) a state.
  static void RegisterState(std::string name, State state);
  // Reads a state's name from an authored field into `out`; an unknown name is reported as a fault of
  // that field and leaves `out` unchanged.
  static void ReadStateField(const plat::FieldReader& r, std::string_view field, State& out);
};
