/*
 * Writes each event as one JSON line to a single shared stream, stamped with frame and game time
 * while an engine is current.
 */
#include "frame/Trace.hpp"

#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"

namespace {
std::unique_ptr<std::ofstream>& Stream() {
  static std::unique_ptr<std::ofstream> stream;
  return stream;
}
}  // namespace

bool Trace::Open(const std::string& path) {
  auto s = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
  if (!*s) return false;
  // The old stream is replaced only after the new one has opened, so a failed Open leaves a
  // running trace in place.
  Stream() = std::move(s);
  return true;
}

void Trace::Close() { Stream().reset(); }
bool Trace::IsOpen() { return Stream() != nullptr; }

void Trace::Write(const std::string& event, nlohmann::json args) {
  auto& s = Stream();
  if (!s) return;
  // Insertion order is kept, so the stamps and the event name come before the arguments.
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  if (plat::Engine::HasCurrent()) {
    line["frame"] = plat::Time().frameCount;
    line["t"] = plat::Time().gameTime;
  }
  line["event"] = event;
  if (args.is_object())
    for (auto& [k, v] : args.items()) line[k] = v;
  *s << line.dump() << '\n';
  // Flushing per line keeps the trace complete up to the last event if the game crashes.
  s->flush();
}

std::string Trace::Kind(const plat::Object& o) { return o.sourceTemplate().empty() ? o.name() : o.sourceTemplate(); }
