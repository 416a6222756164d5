// Input scripts (--input FILE): any text either parses or is refused with a line number, and a parsed
// script written back event by event parses to the same events (the recorder relies on that).
#include <string>

#include "FuzzSupport.hpp"
#include "platform/backend/headless/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const plat::InputScriptResult parsed = plat::InputScript::Parse(fuzz::Text(data, size));
  if (!parsed) {
    if (parsed.error.empty()) fuzz::Fail("a refused script carries no reason");
    return 0;
  }
  std::string written;
  for (const plat::ScriptEvent& e : parsed.script->events()) written += plat::FormatScriptEvent(e) + "\n";
  const plat::InputScriptResult again = plat::InputScript::Parse(written);
  if (!again) fuzz::Fail("a written script is refused: " + again.error);
  if (again.script->events() != parsed.script->events()) fuzz::Fail("a written script reads back differently");
  return 0;
}
