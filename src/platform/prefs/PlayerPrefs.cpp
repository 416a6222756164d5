/*
 * Keeps one process-wide table of typed values that answers reads, and mirrors each change to the
 * current backend. A change is dropped with a warning while closed; otherwise it goes to the table
 * and then to the backend, whose failure is logged, not returned. Install refills the table from a
 * new backend, while Close lets the backend go but leaves the table readable. The batch depth in
 * the shared state survives both, so a batch can span a change of backend.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/prefs/InMemoryPrefs.h"

namespace plat {
namespace {

struct PrefsState {
  std::map<std::string, PrefEntry, std::less<>> table;  // what every read sees
  std::unique_ptr<IPrefsBackend> backend;
  bool closed = false;
  // Nesting level of open batches; counted while closed too, so that begins and ends stay paired.
  int batchDepth = 0;
};

PrefsState& State() {
  static PrefsState state;
  return state;
}

// The backend to hand a change to; made on first use so the store works before any Install.
IPrefsBackend& Backend() {
  PrefsState& s = State();
  if (!s.backend) s.backend = std::make_unique<InMemoryPrefs>();
  return *s.backend;
}

// The pointer leads into the table, so it is valid only until that entry is erased or the table is
// cleared.
const PrefEntry* Find(std::string_view key) {
  const auto& table = State().table;
  auto it = table.find(key);
  return it == table.end() ? nullptr : &it->second;
}

// Has to run before Backend(), which would otherwise make a new in-memory backend after Close
// removed the old one.
bool DroppedAfterClose(std::string_view what) {
  if (!State().closed) return false;
  Log::Warning("Preferences are closed; dropped " + std::string(what));
  return true;
}

std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

}  // namespace

// The type must match and nothing is converted: after SetFloat("x", 2), GetInt("x", 7) returns 7
// although HasKey("x") is true.
int PlayerPrefs::GetInt(std::string_view key, int def) {
  const PrefEntry* e = Find(key);
  return e && e->type == PrefType::Int ? e->i : def;
}

float PlayerPrefs::GetFloat(std::string_view key, float def) {
  const PrefEntry* e = Find(key);
  return e && e->type == PrefType::Float ? e->f : def;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
  const PrefEntry* e = Find(key);
  return e && e->type == PrefType::String ? e->s : std::string(def);
}

bool PlayerPrefs::HasKey(std::string_view key) { return Find(key) != nullptr; }

void PlayerPrefs::SetInt(std::string_view key, int v) { Store(PrefEntry::Int(std::string(key), v)); }
void PlayerPrefs::SetFloat(std::string_view key, float v) { Store(PrefEntry::Float(std::string(key), v)); }
void PlayerPrefs::SetString(std::string_view key, std::string_view v) {
  Store(PrefEntry::String(std::string(key), std::string(v)));
}

void PlayerPrefs::Store(PrefEntry entry) {
  if (DroppedAfterClose("the change to " + Quoted(entry.key))) return;
  IPrefsBackend& backend = Backend();
  // Memory first: a failed write still leaves the value readable for the rest of the session.
  const PrefEntry& stored = State().table.insert_or_assign(entry.key, std::move(entry)).first->second;
  if (!backend.Write(stored))
    Log::Error("Preference " + Quoted(stored.key) + " could not be saved (" + backend.LastError() +
               "); it is kept in memory for this session");
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  if (DroppedAfterClose("the deletion of " + Quoted(key))) return;
  IPrefsBackend& backend = Backend();
  auto& table = State().table;
  // The table loses the key even if the backend then fails, and the backend is also called for a
  // key the table lacks.
  if (auto it = table.find(key); it != table.end()) table.erase(it);
  if (!backend.Delete(key))
    Log::Error("Preference " + Quoted(key) + " could not be deleted (" + backend.LastError() + ")");
}

void PlayerPrefs::DeleteAll() {
  if (DroppedAfterClose("the deletion of all preferences")) return;
  IPrefsBackend& backend = Backend();
  State().table.clear();
  if (!backend.DeleteAll()) Log::Error("Preferences could not be cleared (" + backend.LastError() + ")");
}

void PlayerPrefs::Install(std::unique_ptr<IPrefsBackend> backend) {
  PrefsState& s = State();
  // Closing commits the old backend's open batch before the new one is read, which matters when
  // both use the same storage.
  if (s.backend) s.backend->Close();
  s.backend = backend ? std::move(backend) : std::make_unique<InMemoryPrefs>();
  s.closed = false;
  s.table.clear();
  for (PrefEntry& e : s.backend->LoadAll()) {
    std::string key = e.key;
    s.table.insert_or_assign(std::move(key), std::move(e));
  }
  // Installed inside a batch: the rest of it goes to the new backend as one transaction too.
  if (s.batchDepth > 0 && !s.backend->BeginBatch())
    Log::Error("Preference batch could not be started (" + s.backend->LastError() +
               "); its changes are saved one by one");
}

void PlayerPrefs::Close() {
  PrefsState& s = State();
  if (s.backend) {
    if (s.batchDepth > 0 && !s.backend->CommitBatch())
      Log::Error("Preference batch could not be saved (" + s.backend->LastError() +
                 "); its changes are kept in memory for this session");
    s.backend->Close();
    // batchDepth is left alone: a batch still open calls EndBatch later, which finds no backend
    // and only counts down, unless Install has supplied one.
    s.backend.reset();
  }
  s.closed = true;
}

bool PlayerPrefs::IsClosed() { return State().closed; }

// The closed test comes first because Backend() would create a backend just to answer.
std::string PlayerPrefs::Where() { return State().closed ? "closed" : Backend().Where(); }

std::vector<PrefEntry> PlayerPrefs::All() {
  std::vector<PrefEntry> all;
  all.reserve(State().table.size());
  for (const auto& [key, entry] : State().table) all.push_back(entry);
  return all;
}

void PlayerPrefs::BeginBatch() {
  PrefsState& s = State();
  // Only the step from 0 to 1 starts a transaction: two nested batches count 1, 2, 1, 0, so the
  // backend gets one begin and one commit.
  if (++s.batchDepth != 1 || s.closed) return;
  IPrefsBackend& backend = Backend();
  if (!backend.BeginBatch())
    Log::Error("Preference batch could not be started (" + backend.LastError() + "); its changes are saved one by one");
}

void PlayerPrefs::EndBatch() {
  PrefsState& s = State();
  if (s.batchDepth == 0) return;
  if (--s.batchDepth != 0 || !s.backend) return;
  if (!s.backend->CommitBatch())
    Log::Error("Preference batch could not be saved (" + s.backend->LastError() +
               "); its changes are kept in memory for this session");
}

}  // namespace plat
