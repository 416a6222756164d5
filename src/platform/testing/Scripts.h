#pragma once
// Input scripts for an engine under test, written inline in the script language of --input.
#include <memory>
#include <string>
#include <string_view>

#include "platform/backend/headless/InputScriptInput.h"

namespace plat::testkit {

// The input source that plays `script`, or none with the parse error in `error`.
std::unique_ptr<ScriptedInput> InputFromScript(std::string_view script, std::string& error);

}  // namespace plat::testkit
