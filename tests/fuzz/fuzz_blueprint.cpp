// Object templates: a JSON template file (assets/templates, generated rooms) or its compact .pack form.
// The first byte picks the form. What parses must pack, unpack to the same pack, and spawn a copy
// with the game's components reading their authored fields; what does not is refused with a reason.
#include <string>

#include "FuzzSupport.hpp"
#include "GameEngine.hpp"
#include "platform/scene/Blueprint.h"
#include "platform/scene/Object.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  if (size == 0) return 0;
  plat::Engine& engine = fuzz::GameEngine();
  const bool packed = data[0] & 1;
  const std::string_view body = fuzz::Text(data + 1, size - 1);
  std::string error;
  std::shared_ptr<const plat::Blueprint> bp;
  if (packed) {
    bp = plat::Blueprint::Unpack(body, "fuzzed.pack", &error);
  } else {
    const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
    if (doc.is_discarded()) return 0;
    bp = plat::Blueprint::Parse(doc, "fuzzed.json", &error);
  }
  if (!bp) {
    if (error.empty()) fuzz::Fail("a refused template carries no reason");
    return 0;
  }
  bp->nodes();
  const std::string pack = bp->Pack();
  std::string again;
  std::shared_ptr<const plat::Blueprint> round = plat::Blueprint::Unpack(pack, "round.pack", &again);
  if (!round) fuzz::Fail("a template's own pack is refused: " + again);
  // Bytes, not documents: a pack keeps float bits, NaN included, which never equals itself as JSON.
  if (round->Pack() != pack) fuzz::Fail("a template's pack reads back differently");

  engine.RegisterTemplate("fuzzed", [bp](plat::Object& root) { bp->Instantiate(root); });
  plat::ObjectRef copy = engine.Spawn(engine.LoadTemplate("fuzzed"));
  if (plat::Object* o = copy.get()) engine.DestroyNow(o);
  return 0;
}
