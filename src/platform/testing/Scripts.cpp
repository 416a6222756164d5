/*
 * Parses the script text and moves the result into a new input source, clearing any earlier error
 * on success.
 */
#include "platform/testing/Scripts.h"

namespace plat::testkit {

std::unique_ptr<ScriptedInput> InputFromScript(std::string_view script, std::string& error) {
  InputScriptResult parsed = InputScript::Parse(script);
  if (!parsed) {
    error = parsed.error;
    return nullptr;
  }
  error.clear();
  return std::make_unique<ScriptedInput>(std::move(*parsed.script));
}

}  // namespace plat::testkit
